#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/parser/select_context.h"

namespace vantrel::sqlengine {

// The Firebird parser that reads what TIbParser copies raw: the bodies of
// procedures and triggers, the query of a view, and the expressions of CHECK
// constraints and COMPUTED BY columns and indices. Reading them by their
// structure finds where a body ends without SET TERM, records in the model
// what each object uses, and reports errors with the object they are in.
class TIbExParser : public TIbParser {
 public:
  explicit TIbExParser(TObjs* objs = nullptr);

  const char* ClassName() const override { return "TIbExParser"; }

  void Error(const std::string& text) override;

 protected:
  void ReadBody(TDbObj* obj, int from) override;
  std::string ReadExpressionOf(TDbObj* user, const std::string& table) override;
  std::string ReadDefault(TFldData& field, const std::string& owner) override;

 private:
  // Bodies and positions.
  void ParseBodyOf(TDbObj* obj);
  // Reads a body by its structure; false when the structure was not understood
  // and nothing was reported (only where unknown syntax is tolerated).
  bool ReadBodyByStructure(TDbObj* obj);
  void SavePosition(TParserPosition& at) const;
  void RestorePosition(const TParserPosition& at);
  bool InTrigger() const;
  // Records that the object being read uses the object `name` of one of `kinds`.
  void Use(std::string_view name, std::initializer_list<TObjectKind> kinds);
  // EXECUTE BLOCK [( inputs )] [RETURNS ( outputs )] AS, from the word after BLOCK.
  void ParseBlockHeader();
  void ParseParameterList();
  std::string ErrorPrefix() const;

  // Procedural SQL.
  void ParseDeclarations();
  void ParseBlock();
  void ParseStatement();
  // The kind that decides which statement the current token begins.
  std::uint8_t StatementKind() const;
  // A statement that ends with ";", from the token of `kind`; false (after
  // reporting it) for a token that begins no statement.
  bool ParseSimpleStatement(std::uint8_t kind);
  void ParseIf();
  void ParseWhile();
  // EXCEPTION name [USING (values) | message].
  void ParseRaise();
  void ParseAlterSequence();
  // SET GENERATOR name TO value, SET STATISTICS INDEX name.
  void ParsePsqlSet();
  // IN AUTONOMOUS TRANSACTION DO statement.
  void ParseAutonomous();
  void ParseNameStatement();
  void ParseFor();
  void ParseExecuteStatement();
  // WITH ... TRANSACTION, ON EXTERNAL, AS USER, PASSWORD, ROLE.
  void ParseExecuteStatementOptions();
  // Reads the texts an EXECUTE BLOCK ran with EXECUTE STATEMENT into the model.
  void ApplyBlockStatements();
  void ParseWhen();
  void ParseInsert();
  void ParseUpdate();
  void ParseDelete();
  void ParseMerge();
  void ParseWith();
  // ";" closes a simple statement.
  void EndPsqlStatement();
  // INTO :a, :b or the like: variables, each optionally with a colon.
  void ParseVariables();
  // table [alias]: the target of a data-changing statement, in a new scope
  // that resolves the clauses after it.
  void OpenTargetScope();
  void CloseScope();
  // The SET list of an UPDATE: column = expression, ...
  void ParseSetList();
  // WHERE [CURRENT OF cursor], PLAN, ORDER BY, ROWS, RETURNING of UPDATE and DELETE.
  void ParseChangeTail();
  void ParseReturning();

  // Queries.
  void ParseSelect();
  void ParseSelectTail();
  void ParseExpressionList();
  void ParseFrom();
  void ParseFromItem();
  void ParsePlan();
  void ParsePlanExpression();
  void ParsePlanItems();
  // A parenthesised subquery from "(" (current) to ")" (passed).
  void ParseSubquery();
  // A word that ends a source in a FROM list rather than naming its alias.
  bool EndsSource() const;
  void AddSource(const std::string& table, const std::string& alias);

  // Expressions.
  void ParseExpression();
  void ParseAnd();
  void ParsePredicate();
  void ParsePredicateTail();
  void ParseValue();
  void ParseTerm();
  void ParseFactor();
  // "(" current: a subquery, or a parenthesised expression or row of them.
  void ParseParenthesizedFactor();
  // CAST(expression AS type)
  void ParseCast();
  // GEN_ID(generator, step)
  void ParseGenId();
  void ParseNameFactor();
  // An array column's element: [1], [:i], [i, j + 1].
  void ParseArraySubscripts();
  void ParseFunctionArguments(bool special);
  void ParseCase();
  void ParseExtract();
  // NEW.column or OLD.column: only a trigger has them.
  void UseContextColumn(const std::string& column);
  void ResolveColumn(const std::string& qualifier, const std::string& name);
  // The table, view or procedure `name` of the model, null when it holds none.
  TDbObj* FindSource(std::string_view name) const;
  bool HasColumn(const TDbObj* source, std::string_view column) const;

  // Nesting: every recursive reader holds one while it runs; a text nested
  // beyond the limit is reported once and the rest of the script is passed,
  // so that no input can exhaust the stack.
  class TNesting {
   public:
    explicit TNesting(TIbExParser& parser);
    ~TNesting();
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;
    explicit operator bool() const { return FEntered; }

   private:
    TIbExParser& FParser;
    bool FEntered;
  };

  std::vector<std::unique_ptr<TSelectContext>> FContexts;
  std::vector<std::string> FLocalNames;
  // The nesting of a statement of a block's own BEGIN ... END.
  static constexpr int kBlockStatementDepth = 2;
  std::vector<std::string> FBlockStatements;  // of the EXECUTE BLOCK being read
  TDbObj* FCurrentObject = nullptr;
  std::string FCurrentTable;  // the table of a column, constraint or index being read
  int FDepth = 0;
  bool FTooDeep = false;
  // Errors are only counted, not reported, while a body of syntax the parser
  // may not know is tried.
  bool FTrying = false;
  int FTriedErrors = 0;
};

}  // namespace vantrel::sqlengine
