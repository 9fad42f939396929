// The statements of procedure and trigger bodies.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/parser/ib_keywords.h"

namespace vantrel::sqlengine {

// Parses the bodies of procedures, triggers and blocks by recursive descent, noting the objects
// they name through Use and their columns through ResolveColumn and UseContextColumn. ParseBlock
// calls ParseStatement until END; that picks a handler by the first word, and compound statements
// call back into it for their bodies. The data-changing handlers push a scope with
// OpenTargetScope, read their clauses against it and pop it with CloseScope, so the two must pair
// up. ParseSelect expects SELECT to be already passed, while ParseWith, ParseInsert, ParseUpdate,
// ParseDelete and ParseMerge step over their own first keyword.
void TIbExParser::ParseDeclarations() {
  while (FTokenKind == kwDeclare) {
    NextToken();
    if (IsWord(kwVariable, "VARIABLE")) NextToken();
    LocalNames.push_back(TakeName());
    if (FTokenKind == kwCursor) {
      NextToken();
      ExpectNext(kwFor);
      if (FTokenKind == tkLeftParen) {
        ParseSubquery();
      } else {
        Expect(tkLeftParen);
      }
    } else {
      TFldData scratch(Objs());
      ReadDataType(scratch, TFieldContext::Parameter);
      // Options may come in any order. For INTEGER NOT NULL = 5 the first turn takes NOT NULL, the
      // second takes the equals sign and the expression 5, and the third meets the semicolon and
      // stops.
      for (bool options = true; options;) {
        switch (FTokenKind) {
          case kwNot:
            NextToken();
            ExpectNext(kwNull);
            break;
          case kwCollate:
            NextToken();
            TakeName();
            break;
          case tkEqual:
          case kwDefault:
            NextToken();
            ParseExpression();
            break;
          default:
            options = false;
        }
      }
    }
    EndPsqlStatement();
  }
}

void TIbExParser::ParseBlock() {
  const TNesting nesting(*this);
  if (!nesting) return;
  ExpectNext(kwBegin);
  // No resynchronisation: after an error the loop goes on token by token
  // until END or the end of the text.
  while (FTokenKind != kwEnd && FTokenKind != tkEOF) {
    // ParseStatement can return without taking a token, as it does after its error for an unknown
    // first word. An unchanged start position shows this, and the loop then skips one token so
    // that it cannot run forever.
    const int before = FTokenStart;
    ParseStatement();
    if (FTokenStart == before && FTokenKind != kwEnd && FTokenKind != tkEOF) NextToken();
  }
  ExpectNext(kwEnd);
}

void TIbExParser::EndPsqlStatement() { ExpectNext(tkSemicolon); }

// Reads one statement with its terminator. Cases that break share the EndPsqlStatement call at the
// bottom; cases that return have no semicolon left to read, because a handler or a nested
// statement has dealt with it or the form has none.
void TIbExParser::ParseStatement() {
  const TNesting nesting(*this);
  if (!nesting) return;
  std::uint8_t kind = FTokenKind;
  // A word the server version leaves unreserved still begins its statement,
  // unless it is a variable being assigned or a label.
  if (kind == tkIdent) {
    // Only the next character is looked at, so nothing is consumed. With OPEN unreserved, OPEN = 1
    // stays an identifier and goes to ParseNameStatement, while OPEN C is looked up as a keyword.
    // Only the local kind changes; FTokenKind keeps tkIdent.
    const char next = PeekNonBlank();
    if (next != '=' && next != '.' && next != ':') kind = ResWords.Find(FTokenText).value_or(tkIdent);
  }
  switch (kind) {
    case kwBegin:
      ParseBlock();
      return;
    case tkSemicolon:  // an empty statement, as after a nested END
      NextToken();
      return;
    case kwDeclare:
      ParseDeclarations();
      return;
    case kwIf:
      NextToken();
      ExpectNext(tkLeftParen);
      ParseExpression();
      ExpectNext(tkRightParen);
      ExpectNext(kwThen);
      // The branch takes its own semicolon before ELSE is tested. With nested IFs the innermost
      // one sees ELSE first and claims it.
      ParseStatement();
      if (FTokenKind == kwElse) {
        NextToken();
        ParseStatement();
      }
      return;
    case kwWhile:
      NextToken();
      ExpectNext(tkLeftParen);
      ParseExpression();
      ExpectNext(tkRightParen);
      ExpectNext(kwDo);
      ParseStatement();
      return;
    case kwFor:
      ParseFor();
      return;
    case kwSelect:
      NextToken();
      ParseSelect();
      break;
    case kwWith:
      ParseWith();
      break;
    case kwInsert:
      ParseInsert();
      break;
    case kwUpdate:
      ParseUpdate();
      break;
    case kwDelete:
      ParseDelete();
      break;
    case kwMerge:
      ParseMerge();
      break;
    case kwExecute:
      ParseExecuteStatement();
      break;
    case kwException:
      NextToken();
      // A bare EXCEPTION without a name is accepted and goes straight to the semicolon. After a
      // name, anything but USING or a semicolon is read as the message expression.
      if (FTokenKind == tkIdent) {
        Use(FTokenText, {kKindException});
        NextToken();
        if (IsIdent("USING")) {
          NextToken();
          ParseFunctionArguments(false);
        } else if (FTokenKind != tkSemicolon) {
          ParseExpression();
        }
      }
      break;
    case kwPostEvent:
      // The event text is skipped, not parsed. Stopping at END as well keeps a missing semicolon
      // from swallowing the rest of the block.
      SkipUntil({tkSemicolon, kwEnd});
      break;
    case kwWhen:
      ParseWhen();
      return;
    case kwSuspend:
    case kwExit:
      NextToken();
      break;
    case kwFetch:
      NextToken();
      TakeName();
      ExpectNext(kwInto);
      ParseVariables();
      break;
    case kwOpen:
    case kwClose:
      NextToken();
      TakeName();
      break;
    case kwAlter:
      NextToken();
      if (IsIdent("SEQUENCE")) {
        NextToken();
        if (FTokenKind == tkIdent) Use(FTokenText, {kKindGenerator});
        TakeName();
        ExpectIdent("RESTART");
        NextToken();
        ExpectNext(kwWith);
        ParseExpression();
      } else {
        Error("Unknown ALTER-statement");
      }
      break;
    case kwSet:
      NextToken();
      if (FTokenKind == kwGenerator) {
        NextToken();
        if (FTokenKind == tkIdent) Use(FTokenText, {kKindGenerator});
        TakeName();
        ExpectNext(kwTo);
        ParseExpression();
      } else if (FTokenKind == kwStatistics) {
        NextToken();
        ExpectNext(kwIndex);
        if (FTokenKind == tkIdent) Use(FTokenText, {kKindIndex});
        TakeName();
      } else {
        Error("Unknown SET-statement");
      }
      break;
    case kwIn:  // IN AUTONOMOUS TRANSACTION DO statement
      NextToken();
      ExpectIdent("AUTONOMOUS");
      NextToken();
      ExpectIdent("TRANSACTION");
      NextToken();
      ExpectNext(kwDo);
      ParseStatement();
      return;
    case tkIdent:
      ParseNameStatement();
      return;
    default:
      Error("Invalid statement (" + TokenName() + ")");
      return;
  }
  EndPsqlStatement();
}

void TIbExParser::ParseNameStatement() {
  if (IsIdent("BREAK") || IsIdent("LEAVE") || IsIdent("CONTINUE")) {
    NextToken();
    if (FTokenKind == tkIdent) NextToken();  // the label
    EndPsqlStatement();
    return;
  }
  // Copied because NextToken replaces FTokenText, and the name is still needed to recognise NEW
  // and OLD and to record a called function.
  const std::string name = FTokenText;
  NextToken();
  if (FTokenKind == tkDot) {
    NextToken();
    const std::string column = TakeName();
    if (name == "NEW" || name == "OLD") UseContextColumn(column);
  }
  switch (FTokenKind) {
    case tkEqual:
      NextToken();
      ParseExpression();
      EndPsqlStatement();
      return;
    case tkColon:  // a label
      NextToken();
      ParseStatement();
      return;
    case tkLeftParen:
      Use(name, {kKindUdf});
      ParseFunctionArguments(false);
      EndPsqlStatement();
      return;
    default:
      Error("Invalid statement (? assignment)");
  }
}

void TIbExParser::ParseFor() {
  NextToken();
  if (FTokenKind == kwSelect) {
    NextToken();
    ParseSelect();
    if (FTokenKind == kwAs) {
      NextToken();
      ExpectNext(kwCursor);
      // Stored before the loop body is parsed, since the body may refer to the cursor, as in WHERE
      // CURRENT OF.
      LocalNames.push_back(TakeName());
    }
  } else if (FTokenKind == kwWith) {
    ParseWith();
  } else if (FTokenKind == kwExecute) {
    NextToken();
    ExpectIdent("STATEMENT");
    NextToken();
    ParseExpression();
    ExpectNext(kwInto);
    ParseVariables();
  } else {
    Error("Must be: SELECT / EXECUTE STATEMENT");
  }
  ExpectNext(kwDo);
  ParseStatement();
}

void TIbExParser::ParseExecuteStatement() {
  NextToken();
  if (FTokenKind == kwProcedure) {
    NextToken();
    if (FTokenKind == tkIdent) Use(FTokenText, {kKindProcedure});
    TakeName();
    if (FTokenKind == tkLeftParen) {
      ParseFunctionArguments(false);
    } else {
      // Arguments may also stand without parentheses. EXECUTE PROCEDURE P; meets the semicolon at
      // once and reads none, while P 1, 2 reads 1, passes the comma, reads 2 and breaks.
      while (FTokenKind != kwReturningValues && FTokenKind != tkSemicolon && FTokenKind != tkEOF &&
             FTokenKind != kwEnd) {
        ParseExpression();
        if (FTokenKind != tkComma) break;
        NextToken();
      }
    }
    if (FTokenKind == kwReturningValues) {
      NextToken();
      const bool parenthesized = FTokenKind == tkLeftParen;
      if (parenthesized) NextToken();
      ParseVariables();
      if (parenthesized) ExpectNext(tkRightParen);
    }
  } else if (IsIdent("STATEMENT")) {
    NextToken();
    // A constant text that a block runs whatever happens (a statement of its
    // own BEGIN ... END) changes the schema as the script's own would.
    if (CurrentObject == nullptr && FDepth == kBlockStatementDepth && FTokenKind == tkString &&
        PeekNonBlank() == ';') {
      // This has to happen before ParseExpression leaves the literal. The semicolon test admits
      // only a literal that is the whole text: 'DROP TABLE T'; is kept, whereas 'DROP TABLE ' || N
      // is not, because a bar follows the literal.
      FBlockStatements.push_back(FStrValue);
    }
    ParseExpression();
    if (FTokenKind == tkLeftParen) ParseFunctionArguments(false);  // the values of its parameters
    ParseExecuteStatementOptions();
    if (FTokenKind == kwInto) {
      NextToken();
      ParseVariables();
    }
  } else {
    Error("Must be: PROCEDURE / STATEMENT.");
  }
}

void TIbExParser::ParseExecuteStatementOptions() {
  for (;;) {
    if (FTokenKind == kwWith) {  // WITH {AUTONOMOUS | COMMON} TRANSACTION, WITH CALLER PRIVILEGES
      // Three unchecked steps pass WITH and the two words after it; the forms named above all have
      // that length.
      NextToken();
      NextToken();
      NextToken();
    } else if (FTokenKind == kwOn) {  // ON EXTERNAL [DATA SOURCE] text
      NextToken();
      while (IsIdent("EXTERNAL") || IsIdent("DATA") || IsIdent("SOURCE")) NextToken();
      ParseExpression();
    } else if (FTokenKind == kwAs) {  // AS USER text
      NextToken();
      NextToken();
      ParseExpression();
    } else if (IsWord(kwPassword, "PASSWORD") || IsWord(kwRole, "ROLE")) {
      NextToken();
      ParseExpression();
    } else {
      return;
    }
  }
}

void TIbExParser::ParseWhen() {
  NextToken();
  if (FTokenKind == kwAny) {
    NextToken();
  } else {
    for (;;) {
      if (FTokenKind == kwException) {
        NextToken();
        if (FTokenKind == tkIdent) Use(FTokenText, {kKindException});
        TakeName();
      } else if (FTokenKind == kwGdscode || IsIdent("SQLSTATE")) {
        NextToken();
        NextToken();
      } else if (FTokenKind == kwSqlcode) {
        NextToken();
        // The sign is a token of its own, so -803 is read as tkMinus and then the integer 803.
        if (FTokenKind == tkMinus) NextToken();
        ExpectNext(tkInteger);
      } else {
        Error("Must be: ANY / EXCEPTION / GDSCODE / SQLCODE");
        break;
      }
      if (FTokenKind != tkComma) break;
      NextToken();
    }
  }
  ExpectNext(kwDo);
  ParseStatement();
}

// Reads the targets of INTO and RETURNING_VALUES. The colon is optional and a target may be a
// trigger column: for :A, NEW.B the first turn takes A as a plain name and the second records B
// through UseContextColumn.
void TIbExParser::ParseVariables() {
  for (;;) {
    if (FTokenKind == tkColon) NextToken();
    const std::string name = TakeName();
    if (FTokenKind == tkDot) {
      NextToken();
      const std::string column = TakeName();
      if (name == "NEW" || name == "OLD") UseContextColumn(column);
    }
    if (FTokenKind != tkComma) return;
    NextToken();
  }
}

// Opens the scope of a statement that changes one table. The table is known before any of its
// columns is read, so the scope resolves from the start, unlike the one in ParseSelect, which must
// first collect its sources.
void TIbExParser::OpenTargetScope() {
  const std::string table = TakeName();
  Use(table, {kKindTable, kKindView});
  auto scope = std::make_unique<TSelectContext>();
  scope->Tables.push_back(table);
  std::string alias;
  if (FTokenKind == kwAs) NextToken();
  if (FTokenKind == tkIdent && !EndsSource()) {
    alias = FTokenText;
    NextToken();
  }
  // Pushed even when empty, so that Tables and Aliases keep matching positions.
  scope->Aliases.push_back(alias);
  scope->Resolving = true;
  Contexts.push_back(std::move(scope));
}

void TIbExParser::CloseScope() { Contexts.pop_back(); }

void TIbExParser::ParseInsert() {
  NextToken();
  ExpectNext(kwInto);
  OpenTargetScope();
  if (FTokenKind == tkLeftParen) {
    NextToken();
    for (;;) {
      ResolveColumn("", TakeName());
      if (FTokenKind != tkComma) break;
      NextToken();
    }
    ExpectNext(tkRightParen);
  }
  if (FTokenKind == kwValues) {
    NextToken();
    ParseFunctionArguments(false);
  } else if (FTokenKind == kwSelect) {
    NextToken();
    ParseSelect();
  } else if (FTokenKind == kwDefault) {
    NextToken();
    ExpectNext(kwValues);
  } else {
    Error("Must be: VALUES / SELECT");
  }
  if (IsIdent("MATCHING")) {
    NextToken();
    ParseFunctionArguments(false);
  }
  ParseReturning();
  // The scope stays open until here because RETURNING may name the target's columns.
  CloseScope();
}

void TIbExParser::ParseUpdate() {
  NextToken();
  if (FTokenKind == kwOr) {  // UPDATE OR INSERT
    NextToken();
    // Expect only checks and leaves INSERT current, because ParseInsert steps over that keyword
    // itself.
    Expect(kwInsert);
    ParseInsert();
    return;
  }
  OpenTargetScope();
  ExpectNext(kwSet);
  ParseSetList();
  ParseChangeTail();
  CloseScope();
}

void TIbExParser::ParseDelete() {
  NextToken();
  ExpectNext(kwFrom);
  OpenTargetScope();
  ParseChangeTail();
  CloseScope();
}

void TIbExParser::ParseSetList() {
  for (;;) {
    std::string qualifier;
    std::string column = TakeName();
    if (FTokenKind == tkDot) {
      NextToken();
      // The first name counts as the column until a dot shows it was the qualifier: T.A = 1 starts
      // with column T and ends with qualifier T and column A.
      qualifier = column;
      column = TakeName();
    }
    ResolveColumn(qualifier, column);
    ExpectNext(tkEqual);
    ParseExpression();
    if (FTokenKind != tkComma) return;
    NextToken();
  }
}

// Reads the clauses that UPDATE and DELETE share. Each is optional, but they are tested once and
// in this order, so a clause out of place is left for the caller's closing semicolon check to
// reject.
void TIbExParser::ParseChangeTail() {
  if (FTokenKind == kwWhere) {
    NextToken();
    if (FTokenKind == kwCurrent) {
      NextToken();
      ExpectNext(kwOf);
      TakeName();
    } else {
      ParseExpression();
    }
  }
  if (FTokenKind == kwPlan) ParsePlan();
  if (FTokenKind == kwOrder) {
    NextToken();
    ExpectNext(kwBy);
    ParseExpressionList();
  }
  if (FTokenKind == kwRows) {
    NextToken();
    ParseExpression();
    if (FTokenKind == kwTo) {
      NextToken();
      ParseExpression();
    }
  }
  ParseReturning();
}

void TIbExParser::ParseReturning() {
  if (!IsIdent("RETURNING")) return;
  NextToken();
  ParseExpressionList();
  if (FTokenKind == kwInto) {
    NextToken();
    ParseVariables();
  }
}

void TIbExParser::ParseMerge() {
  NextToken();
  ExpectNext(kwInto);
  OpenTargetScope();
  ExpectNext(kwUsing);
  // The source joins the target's scope, named as a FROM list names it.
  Contexts.back()->Resolving = false;
  ParseFromItem();
  Contexts.back()->Resolving = true;
  ExpectNext(kwOn);
  ParseExpression();
  while (FTokenKind == kwWhen) {
    NextToken();
    if (FTokenKind == kwNot) NextToken();
    ExpectIdent("MATCHED");
    NextToken();
    if (FTokenKind == kwAnd) {
      NextToken();
      ParseExpression();
    }
    ExpectNext(kwThen);
    if (FTokenKind == kwUpdate) {
      NextToken();
      ExpectNext(kwSet);
      ParseSetList();
    } else if (FTokenKind == kwDelete) {
      NextToken();
    } else if (FTokenKind == kwInsert) {
      NextToken();
      if (FTokenKind == tkLeftParen) ParseFunctionArguments(false);
      ExpectNext(kwValues);
      ParseFunctionArguments(false);
    } else {
      Error("Must be: UPDATE / DELETE / INSERT");
      // Leaving the loop rather than the method keeps CloseScope in the path, so the scope stack
      // stays balanced after an error.
      break;
    }
  }
  ParseReturning();
  CloseScope();
}

void TIbExParser::ParseWith() {
  NextToken();
  if (IsIdent("RECURSIVE")) NextToken();
  for (;;) {
    // The name of a common table expression is passed without Use, since it is no object of the
    // database.
    TakeName();
    if (FTokenKind == tkLeftParen) ParseFunctionArguments(false);
    ExpectNext(kwAs);
    if (FTokenKind == tkLeftParen) {
      ParseSubquery();
    } else {
      Expect(tkLeftParen);
    }
    if (FTokenKind != tkComma) break;
    NextToken();
  }
  ExpectNext(kwSelect);
  ParseSelect();
}

}  // namespace vantrel::sqlengine
