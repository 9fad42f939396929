// The statements of procedure and trigger bodies.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/parser/ib_keywords.h"

namespace vantrel::sqlengine {

void TIbExParser::ParseDeclarations() {
  while (FTokenKind == kwDeclare) {
    NextToken();
    if (IsWord(kwVariable, "VARIABLE")) NextToken();
    FLocalNames.push_back(TakeName());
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
    const int before = FTokenStart;
    ParseStatement();
    if (FTokenStart == before && FTokenKind != kwEnd && FTokenKind != tkEOF) NextToken();
  }
  ExpectNext(kwEnd);
}

void TIbExParser::EndPsqlStatement() { ExpectNext(tkSemicolon); }

std::uint8_t TIbExParser::StatementKind() const {
  // A word the server version leaves unreserved still begins its statement,
  // unless it is a variable being assigned or a label.
  if (FTokenKind != tkIdent) return FTokenKind;
  const char next = PeekNonBlank();
  if (next == '=' || next == '.' || next == ':') return tkIdent;
  return KnownWordKind(FTokenText).value_or(tkIdent);
}

void TIbExParser::ParseStatement() {
  const TNesting nesting(*this);
  if (!nesting) return;
  const std::uint8_t kind = StatementKind();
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
      ParseIf();
      return;
    case kwWhile:
      ParseWhile();
      return;
    case kwFor:
      ParseFor();
      return;
    case kwWhen:
      ParseWhen();
      return;
    case kwIn:
      ParseAutonomous();
      return;
    case tkIdent:
      ParseNameStatement();
      return;
    default:
      if (ParseSimpleStatement(kind)) EndPsqlStatement();
  }
}

bool TIbExParser::ParseSimpleStatement(std::uint8_t kind) {
  switch (kind) {
    case kwSelect:
      NextToken();
      ParseSelect();
      return true;
    case kwWith:
      ParseWith();
      return true;
    case kwInsert:
      ParseInsert();
      return true;
    case kwUpdate:
      ParseUpdate();
      return true;
    case kwDelete:
      ParseDelete();
      return true;
    case kwMerge:
      ParseMerge();
      return true;
    case kwExecute:
      ParseExecuteStatement();
      return true;
    case kwException:
      ParseRaise();
      return true;
    case kwPostEvent:
      SkipUntil({tkSemicolon, kwEnd});
      return true;
    case kwSuspend:
    case kwExit:
      NextToken();
      return true;
    case kwFetch:
      NextToken();
      TakeName();
      ExpectNext(kwInto);
      ParseVariables();
      return true;
    case kwOpen:
    case kwClose:
      NextToken();
      TakeName();
      return true;
    case kwAlter:
      ParseAlterSequence();
      return true;
    case kwSet:
      ParsePsqlSet();
      return true;
    default:
      Error("Invalid statement (" + TokenName() + ")");
      return false;
  }
}

void TIbExParser::ParseIf() {
  NextToken();
  ExpectNext(tkLeftParen);
  ParseExpression();
  ExpectNext(tkRightParen);
  ExpectNext(kwThen);
  ParseStatement();
  if (FTokenKind == kwElse) {
    NextToken();
    ParseStatement();
  }
}

void TIbExParser::ParseWhile() {
  NextToken();
  ExpectNext(tkLeftParen);
  ParseExpression();
  ExpectNext(tkRightParen);
  ExpectNext(kwDo);
  ParseStatement();
}

void TIbExParser::ParseRaise() {
  NextToken();
  if (FTokenKind != tkIdent) return;
  Use(FTokenText, {TObjectKind::Exception});
  NextToken();
  if (IsIdent("USING")) {
    NextToken();
    ParseFunctionArguments(false);
  } else if (FTokenKind != tkSemicolon) {
    ParseExpression();
  }
}

void TIbExParser::ParseAlterSequence() {
  NextToken();
  if (!IsIdent("SEQUENCE")) {
    Error("Unknown ALTER-statement");
    return;
  }
  NextToken();
  if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Generator});
  TakeName();
  ExpectIdent("RESTART");
  NextToken();
  ExpectNext(kwWith);
  ParseExpression();
}

void TIbExParser::ParsePsqlSet() {
  NextToken();
  if (FTokenKind == kwGenerator) {
    NextToken();
    if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Generator});
    TakeName();
    ExpectNext(kwTo);
    ParseExpression();
  } else if (FTokenKind == kwStatistics) {
    NextToken();
    ExpectNext(kwIndex);
    if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Index});
    TakeName();
  } else {
    Error("Unknown SET-statement");
  }
}

void TIbExParser::ParseAutonomous() {
  NextToken();
  ExpectIdent("AUTONOMOUS");
  NextToken();
  ExpectIdent("TRANSACTION");
  NextToken();
  ExpectNext(kwDo);
  ParseStatement();
}

void TIbExParser::ParseNameStatement() {
  if (IsIdent("BREAK") || IsIdent("LEAVE") || IsIdent("CONTINUE")) {
    NextToken();
    if (FTokenKind == tkIdent) NextToken();  // the label
    EndPsqlStatement();
    return;
  }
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
      Use(name, {TObjectKind::Udf});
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
      FLocalNames.push_back(TakeName());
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
    if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Procedure});
    TakeName();
    if (FTokenKind == tkLeftParen) {
      ParseFunctionArguments(false);
    } else {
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
    if (FCurrentObject == nullptr && FDepth == kBlockStatementDepth && FTokenKind == tkString &&
        PeekNonBlank() == ';') {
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
        if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Exception});
        TakeName();
      } else if (FTokenKind == kwGdscode || IsIdent("SQLSTATE")) {
        NextToken();
        NextToken();
      } else if (FTokenKind == kwSqlcode) {
        NextToken();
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

void TIbExParser::OpenTargetScope() {
  const std::string table = TakeName();
  Use(table, {TObjectKind::Table, TObjectKind::View});
  auto scope = std::make_unique<TSelectContext>();
  scope->Tables.push_back(table);
  std::string alias;
  if (FTokenKind == kwAs) NextToken();
  if (FTokenKind == tkIdent && !EndsSource()) {
    alias = FTokenText;
    NextToken();
  }
  scope->Aliases.push_back(alias);
  scope->Resolving = true;
  FContexts.push_back(std::move(scope));
}

void TIbExParser::CloseScope() { FContexts.pop_back(); }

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
  CloseScope();
}

void TIbExParser::ParseUpdate() {
  NextToken();
  if (FTokenKind == kwOr) {  // UPDATE OR INSERT
    NextToken();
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
  FContexts.back()->Resolving = false;
  ParseFromItem();
  FContexts.back()->Resolving = true;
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
