// Queries: the select list, the FROM list with its scopes, the clauses after it.
#include <algorithm>
#include <string_view>

#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/parser/ib_keywords.h"

namespace vantrel::sqlengine {

// Parses queries and gathers, for each one, a scope of the tables and aliases its columns may
// refer to. The select list comes before FROM, so ParseSelect reads both twice: the first pass
// collects sources through ParseFrom, ParseFromItem and AddSource, and the second, with Resolving
// set, reads the list again now that they are known. ParseSelectTail then reads the remaining
// clauses in the same scope before it is closed. Subqueries, derived tables and UNION members come
// back into ParseSelect with scopes of their own, stacked on FContexts.
void TIbExParser::ParseSelect() {
  const TNesting nesting(*this);
  if (!nesting) return;
  const auto skip_quantifier = [this] {
    if (FTokenKind == kwDistinct || FTokenKind == kwAll) NextToken();
  };
  skip_quantifier();
  if (ServerOptions.SQLServerVersion > st_InterBase_6x) {
    // FIRST n and SKIP n, told from columns of those names by what follows.
    while ((IsIdent("FIRST") || IsIdent("SKIP")) && PeekNonBlank() != ',' && PeekWord() != "FROM") {
      NextToken();
      // A factor, not a whole expression: in FIRST 5 -A the minus belongs to the first select
      // item.
      ParseFactor();
    }
  }
  skip_quantifier();
  // While an enclosing query reads its select list the first time, this one
  // is read once: it is read again, whole, with the enclosing second pass.
  const bool enclosing_first_pass =
      std::any_of(FContexts.begin(), FContexts.end(), [](const auto& scope) { return !scope->Resolving; });
  FContexts.push_back(std::make_unique<TSelectContext>());
  // The scope lives on the heap, so this reference stays valid when nested queries push more
  // entries onto the stack.
  TSelectContext& scope = *FContexts.back();
  SavePosition(scope.Saved);
  // Both counters are summed before the first pass; if the sum grows, the second pass is skipped,
  // as it would only meet the same errors again.
  const int errors = FErrorCount + FTriedErrors;
  const auto read_list_and_sources = [this] {
    ParseExpressionList();
    if (FTokenKind == kwInto) {
      NextToken();
      ParseVariables();
    }
    ExpectNext(kwFrom);
    ParseFrom();
  };
  read_list_and_sources();
  // Reading nested queries once during an enclosing first pass keeps the work small. For three
  // queries nested in select lists, the outer list is read 2 times, the middle one 1 + 2 = 3 times
  // and the inner one 1 + 1 + 2 = 4 times, where plain doubling would give 8.
  if (!enclosing_first_pass && errors == FErrorCount + FTriedErrors && !FTooDeep) {
    // Set before the position is restored, so that AddSource adds nothing on the second pass and
    // the sources are not doubled.
    scope.Resolving = true;
    RestorePosition(scope.Saved);
    read_list_and_sources();
  }
  // Needed when the second pass was skipped: the clauses that follow come after FROM and can
  // resolve at once.
  scope.Resolving = true;
  ParseSelectTail();
  CloseScope();
}

void TIbExParser::ParseSelectTail() {
  if (FTokenKind == kwWhere) {
    NextToken();
    ParseExpression();
  }
  if (FTokenKind == kwGroup) {
    NextToken();
    ExpectNext(kwBy);
    ParseExpressionList();
  }
  if (FTokenKind == kwHaving) {
    NextToken();
    ParseExpression();
  }
  if (FTokenKind == kwPlan) ParsePlan();
  if (FTokenKind == kwUnion) {
    NextToken();
    if (FTokenKind == kwDistinct || FTokenKind == kwAll) NextToken();
    ExpectNext(kwSelect);
    // The next member reads its own tail, so in A UNION B ORDER BY 1 the ORDER BY is taken inside
    // the call for B and the tests below find nothing left.
    ParseSelect();
  }
  if (FTokenKind == kwOrder) {
    NextToken();
    ExpectNext(kwBy);
    ParseExpressionList();
  }
  if (FTokenKind == kwRows) {
    NextToken();
    ParseExpression();
    for (const std::uint8_t word : {kwTo, kwBy}) {
      if (FTokenKind != word) continue;
      NextToken();
      ParseExpression();
    }
    if (FTokenKind == kwPercent) NextToken();
    if (FTokenKind == kwWith) {
      NextToken();
      ExpectNext(kwTies);
    }
  }
  if (FTokenKind == kwFor) {
    NextToken();
    ExpectNext(kwUpdate);
    if (FTokenKind == kwOf) {
      NextToken();
      for (;;) {
        TakeName();
        if (FTokenKind != tkComma) break;
        NextToken();
      }
    }
  }
  if (FTokenKind == kwWith) {
    NextToken();
    if (IsIdent("LOCK")) {
      NextToken();
    } else if (FTokenKind == kwCheck) {
      NextToken();
      ExpectNext(kwOption);
    } else {
      Error("Must be: WITH LOCK / WITH CHECK OPTION");
    }
  }
  if (FTokenKind == kwInto) {
    NextToken();
    ParseVariables();
  }
}

void TIbExParser::ParseExpressionList() {
  for (;;) {
    ParseExpression();
    if (FTokenKind == kwAs) {
      NextToken();
      TakeName();
    } else if (FTokenKind == tkIdent && !IsIdent("NULLS") && !IsSortWord() && !EndsSource()) {
      NextToken();  // the alias
    }
    // The alias test above leaves out sort words and NULLS so that they reach this point: A DESC
    // NULLS LAST is read as A, then DESC, then NULLS LAST.
    if (IsSortWord()) NextToken();
    if (IsIdent("NULLS")) {
      NextToken();
      if (IsIdent("FIRST") || IsIdent("LAST")) {
        NextToken();
      } else {
        Error("Must be: NULLS FIRST / NULLS LAST (order by clause).");
      }
    }
    if (FTokenKind != tkComma) return;
    NextToken();
  }
}

void TIbExParser::ParseFrom() {
  for (;;) {
    ParseFromItem();
    for (;;) {
      bool words = false;
      while (FTokenKind == kwLeft || FTokenKind == kwRight || FTokenKind == kwFull || FTokenKind == kwCross ||
             FTokenKind == kwInner || FTokenKind == kwOuter || FTokenKind == kwNatural) {
        words = true;
        NextToken();
      }
      if (FTokenKind != kwJoin) {
        // Join words such as LEFT OUTER promise a JOIN; without them the chain has simply ended.
        if (words) Expect(kwJoin);
        break;
      }
      NextToken();
      ParseFromItem();
      if (FTokenKind == kwOn) {
        NextToken();
        ParseExpression();
      } else if (FTokenKind == kwUsing) {
        NextToken();
        ParseFunctionArguments(false);
      }
    }
    if (FTokenKind != tkComma) return;
    NextToken();
  }
}

void TIbExParser::ParseFromItem() {
  const TNesting nesting(*this);
  if (!nesting) return;
  if (FTokenKind == tkLeftParen) {
    if (PeekWord() == "SELECT" || PeekWord() == "WITH") {
      ParseSubquery();
      std::string alias;
      if (FTokenKind == kwAs) NextToken();
      if (FTokenKind == tkIdent && !EndsSource()) {
        alias = FTokenText;
        NextToken();
      }
      if (FTokenKind == tkLeftParen) ParseFunctionArguments(false);  // its column names
      // A derived table has no name of its own, so its alias serves as both: (SELECT ...) D is
      // added as D, D.
      AddSource(alias, alias);
    } else {  // a join in parentheses
      NextToken();
      // The recursion opens no new scope, so tables inside the parentheses join the same source
      // list as those outside.
      ParseFrom();
      ExpectNext(tkRightParen);
    }
    return;
  }
  if (FTokenKind != tkIdent) {
    Expect(tkIdent);
    return;
  }
  const std::string name = TakeName();
  Use(name, {TObjectKind::Table, TObjectKind::View, TObjectKind::Procedure});
  if (FTokenKind == tkLeftParen) ParseFunctionArguments(false);  // a procedure's inputs
  std::string alias;
  if (FTokenKind == kwAs) {
    NextToken();
    alias = TakeName();
  } else if (FTokenKind == tkIdent && !EndsSource()) {
    alias = FTokenText;
    NextToken();
  }
  AddSource(name, alias);
}

// Tells whether an identifier after a source begins the next clause. Without this test, RETURNING
// in DELETE FROM T RETURNING ID would become an alias of T.
bool TIbExParser::EndsSource() const {
  // A keyword of any version is no alias: where this version leaves it
  // unreserved it still begins the next clause.
  if (KnownWordKind(FTokenText).has_value()) return true;
  for (const std::string_view word : {"RETURNING", "MATCHING", "OFFSET", "WINDOW", "LOCK"}) {
    if (IsIdent(word)) return true;
  }
  return false;
}

// Adds a source only while the innermost scope is still collecting. Table and alias go in
// together, even when the alias is empty, so their positions match.
void TIbExParser::AddSource(const std::string& table, const std::string& alias) {
  if (FContexts.empty() || FContexts.back()->Resolving) return;
  FContexts.back()->Tables.push_back(table);
  FContexts.back()->Aliases.push_back(alias);
}

// The caller must have checked that the current token is the opening parenthesis; the closing one
// is consumed here.
void TIbExParser::ParseSubquery() {
  NextToken();  // past "("
  if (FTokenKind == kwWith) {
    ParseWith();
  } else {
    ExpectNext(kwSelect);
    ParseSelect();
  }
  ExpectNext(tkRightParen);
}

void TIbExParser::ParsePlan() {
  NextToken();
  ParsePlanExpression();
}

void TIbExParser::ParsePlanExpression() {
  const TNesting nesting(*this);
  if (!nesting) return;
  if (FTokenKind == kwJoin || IsWord(kwMerge, "MERGE")) {
    NextToken();
  } else if (FTokenKind == kwSort) {
    NextToken();
    if (IsWord(kwMerge, "MERGE")) NextToken();
  }
  ExpectNext(tkLeftParen);
  ParsePlanItems();
  ExpectNext(tkRightParen);
}

// Reads plan items separated by commas, going back to ParsePlanExpression for nested ones. In JOIN
// (A NATURAL, B INDEX (I1, I2)) the first turn passes A and NATURAL; the second passes B and
// INDEX, and read_indices records I1 and I2.
void TIbExParser::ParsePlanItems() {
  const auto read_indices = [this] {
    ExpectNext(tkLeftParen);
    for (;;) {
      if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Index});
      TakeName();
      if (FTokenKind != tkComma) break;
      NextToken();
    }
    ExpectNext(tkRightParen);
  };
  for (;;) {
    if (FTokenKind == tkLeftParen || FTokenKind == kwJoin || FTokenKind == kwSort || IsWord(kwMerge, "MERGE")) {
      ParsePlanExpression();
    } else if (FTokenKind == tkIdent) {
      // The table and its aliases, up to the access method.
      while (FTokenKind == tkIdent && !IsIdent("NATURAL") && !IsIdent("INDEX") && !IsIdent("ORDER")) NextToken();
      if (IsWord(kwNatural, "NATURAL")) {
        NextToken();
      } else if (IsWord(kwIndex, "INDEX")) {
        NextToken();
        read_indices();
      } else if (IsWord(kwOrder, "ORDER")) {
        NextToken();
        if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Index});
        TakeName();
        if (IsWord(kwIndex, "INDEX")) {
          NextToken();
          read_indices();
        }
      } else {
        Error("Invalid symbol in PLAN-expression: " + TokenName());
        return;
      }
    } else {
      Error("Invalid symbol in PLAN-expression: " + TokenName());
      return;
    }
    if (FTokenKind != tkComma) return;
    NextToken();
  }
}

}  // namespace vantrel::sqlengine
