// Tables, their constraints and indices.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

// Matches the prefix exactly as written: IBE$LOG is such a name, ibe$log and MYIBE$ are not.
bool IsIBEName(std::string_view name) { return name.starts_with("IBE$"); }

}  // namespace

// Reads the whole of CREATE TABLE, with GLOBAL or TABLE as the current token. The table is filed
// before its columns and constraints are read, so what they refer to can be found in the model by
// the table's name.
void TIbParser::ParseCreateTable(TStatementOperation operation) {
  bool global_temporary = false;
  if (IsWord(kwGlobal, "GLOBAL")) {
    NextToken();
    // IsWord accepts the word as keyword or identifier. Expect is called only to report the error,
    // and the NextToken after it passes the token either way.
    if (!IsWord(kwTemporary, "TEMPORARY")) Expect(kwTemporary);
    NextToken();
    global_temporary = true;
  }
  ExpectNext(kwTable);
  const std::string name = TakeName();
  Log("Table: ", name);
  auto created = std::make_unique<TTblData>(Objs());
  created->SetName(name);
  created->GlobalTemporary = global_temporary;
  // A table of the script editor's own is read but kept out of the model.
  const bool ignored = IgnoresIBEObjects() && IsIBEName(name);
  TTblData* table = created.get();
  // The raw pointer is taken before this move, because created is empty afterwards. For an ignored
  // table created remains the owner, so table stays valid in both cases until the Drop near the
  // end.
  if (!ignored) Keep(std::move(created));

  if (FTokenKind == kwExternal) {
    NextToken();
    if (FTokenKind == kwFile) NextToken();
    Expect(tkString);
    table->ExternalFile = FStrValue;
    NextToken();
  }
  ExpectNext(tkLeftParen);
  while (FTokenKind != tkTerminator && FTokenKind != tkEOF) {
    if (FTokenKind == kwConstraint) {
      NextToken();
      const std::string constraint = TakeName();
      // With no column given, ReadConstraint requires a column list in parentheses. It returns
      // None when the word after the constraint's name begins no constraint.
      if (ReadConstraint(constraint, name, nullptr) == TStatementObjType::None)
        Error("Missing: PRIMARY... or UNIQUE...");
    } else if (FTokenKind == kwPrimary || FTokenKind == kwUnique || FTokenKind == kwForeign ||
               FTokenKind == kwCheck) {
      ReadConstraint("", name, nullptr);
    } else {
      table->AddField(ReadFieldDefinition(TFieldContext::Column, name));
    }
    // No comma means the list is over, and the closing parenthesis is checked after the loop. On a
    // malformed element this also keeps the loop from going round without moving.
    if (FTokenKind != tkComma) break;
    NextToken();
  }
  ExpectNext(tkRightParen);
  // The server makes the columns of a primary key declared with the table NOT
  // NULL (one added later must be NOT NULL already).
  if (const TCtrData* key = Objs() != nullptr ? Objs()->FindPrimaryKey(name) : nullptr) {
    // This waits until the list is complete, so a key may name a column declared after it: in
    // (PRIMARY KEY (ID), ID INTEGER) the column ID is still found and set to not nullable. Names
    // the table does not have are passed over.
    for (const auto& column : key->Columns) {
      if (TFldData* field = table->Fields.Find(column->Name())) field->Nullable = false;
    }
  }
  if (FTokenKind == kwOn) {  // ON COMMIT DELETE ROWS / PRESERVE ROWS
    NextToken();
    ExpectNext(kwCommit);
    if (FTokenKind == kwDelete) {
      // OnCommit is 1 for DELETE ROWS and 2 for PRESERVE ROWS; without an ON COMMIT clause it is
      // not touched.
      table->OnCommit = 1;
    } else if (IsWord(kwPreserve, "PRESERVE")) {
      table->OnCommit = 2;
    } else {
      Error("Must be: DELETE ROWS / PRESERVE ROWS.");
    }
    NextToken();
    if (IsWord(kwRows, "ROWS")) NextToken();
  }
  Add(TStatementKind::DDL, name, TStatementObjType::Table, operation);
  // The table is given up only here, since table has pointed into it all along. The statement
  // itself has been added, so only the model is without the table.
  if (ignored) Drop(std::move(created));
  EndStatement();
}

// Reads one or more clauses separated by commas and applies each to the model as it goes. If the
// table is not in the model, the clauses are read all the same and the statement is still added.
void TIbParser::ParseAlterTable() {
  NextToken();
  const std::string table_name = TakeName();
  TTblData* table = Objs() != nullptr ? Objs()->FindTable(table_name) : nullptr;
  // One clause gives the statement the codes of what it does; several clauses
  // (separated by commas) make one statement that alters the table.
  int clauses = 0;
  TStatementObjType obj_type = TStatementObjType::Table;
  TStatementOperation operation = TStatementOperation::Alter;
  std::string name = table_name;
  std::string parent;
  for (;;) {
    ++clauses;
    if (FTokenKind == kwAdd) {
      NextToken();
      operation = TStatementOperation::Create;
      if (FTokenKind == kwConstraint) {
        NextToken();
        name = TakeName();
        obj_type = ReadConstraint(name, table_name, nullptr);
        if (obj_type == TStatementObjType::None) Error("Missing: PRIMARY... or UNIQUE...");
      } else if (FTokenKind == kwPrimary || FTokenKind == kwUnique || FTokenKind == kwForeign ||
                 FTokenKind == kwCheck) {
        // A constraint without a name is added under an empty name rather than the table's, which
        // name held until now.
        name.clear();
        obj_type = ReadConstraint("", table_name, nullptr);
      } else {
        std::unique_ptr<TFldData> field = ReadFieldDefinition(TFieldContext::Column, table_name);
        obj_type = TStatementObjType::Field;
        // The name is copied before the field is moved into the table, since field is empty after
        // that.
        name = field->Name();
        parent = table_name;
        if (table != nullptr) table->AddField(std::move(field));
      }
    } else if (FTokenKind == kwAlter) {
      NextToken();
      if (IsWord(kwColumn, "COLUMN")) NextToken();
      obj_type = TStatementObjType::Field;
      operation = TStatementOperation::Alter;
      // Only looks at the column's name; ReadColumnChange takes it from the same token.
      name = FTokenKind == tkIdent ? FTokenText : std::string();
      parent = table_name;
      ReadColumnChange(table, table_name);
    } else if (FTokenKind == kwDrop) {
      NextToken();
      operation = TStatementOperation::Drop;
      if (FTokenKind == kwConstraint) {
        NextToken();
        obj_type = TStatementObjType::Constraint;
        name = TakeName();
        parent.clear();
        if (const TCtrData* dropped = Objs() != nullptr ? Objs()->FindConstraint(name) : nullptr) {
          Objs()->Unfile(*dropped);
        }
      } else if (FTokenKind == tkIdent) {
        obj_type = TStatementObjType::Field;
        name = TakeName();
        parent = table_name;
        if (table != nullptr) table->DropField(name);
      } else {
        Error("Unknown ALTER TABLE <table-name> DROP statement");
        // Stopping at the terminator makes the comma test after the branches fail, so one bad
        // clause ends the loop instead of being followed by more errors.
        SkipUntil({tkTerminator});
      }
    } else {
      Error("Unknown symbol");
      SkipUntil({tkTerminator});
    }
    if (FTokenKind != tkComma) break;
    NextToken();
  }
  // ALTER TABLE T ADD A INTEGER counts one clause and is added as the creation of field A with
  // parent T. ALTER TABLE T ADD A INTEGER, DROP B counts two and is added as one change to table
  // T.
  if (clauses > 1) {
    Add(TStatementKind::DDL, table_name, TStatementObjType::Table, TStatementOperation::Alter);
  } else {
    Add(TStatementKind::DDL, name, obj_type, operation, parent);
  }
  EndStatement();
}

// Applies one ALTER COLUMN clause, starting at the column's name and ending at the comma before
// the next clause or at the terminator. If the table or column is unknown, the clause is read into
// a scratch field, so the tokens are consumed in the same way and nothing in the model changes.
void TIbParser::ReadColumnChange(TTblData* table, const std::string& table_name) {
  const std::string name = TakeName();
  TFldData* field = table != nullptr ? table->Fields.Find(name) : nullptr;
  if (FTokenKind == kwTo) {
    NextToken();
    const std::string new_name = TakeName();
    if (table != nullptr) table->RenameField(name, new_name);
  } else if (FTokenKind == kwPosition) {
    NextExpect(tkInteger);
    // Positions in the script count from 1 and those of the model from 0, so POSITION 1 moves the
    // column to index 0.
    if (table != nullptr) table->MoveField(name, static_cast<int>(FIntValue) - 1);
    NextToken();
  } else if (FTokenKind == kwType || FTokenKind == kwComputed || IsIdent("TYPE")) {
    // TYPE type [COMPUTED [BY] (expression)], or COMPUTED [BY] (expression)
    // alone; read into the column, which then uses what they name.
    TFldData scratch(Objs());
    TFldData& target = field != nullptr ? *field : scratch;
    if (FTokenKind == kwComputed) {
      target.Source = ReadComputedExpression(&target, table_name);
    } else {
      NextToken();
      // The expression of a computed column is set aside before the old type is cleared. If the
      // new type brings none of its own it is put back below, so a computed column given only a
      // new TYPE stays computed.
      const std::string computed = std::move(target.Source);
      target.AssignType(TFldData(Objs()));
      target.Source.clear();
      ReadDataType(target, TFieldContext::Column, table_name);
      if (target.Source.empty()) target.Source = computed;
    }
  } else if (FTokenKind == kwSet || FTokenKind == kwDrop) {
    // SET DEFAULT value, DROP DEFAULT, SET NOT NULL, DROP NOT NULL.
    const bool set = FTokenKind == kwSet;
    NextToken();
    TFldData scratch(Objs());
    TFldData& target = field != nullptr ? *field : scratch;
    if (FTokenKind == kwDefault && set) {
      // Keeps the word DEFAULT as the script spells it, which has to happen before ReadDefault
      // moves on.
      target.DefaultWord = FTokenText;
      target.DefaultText = ReadDefault(target, table_name);
    } else if (FTokenKind == kwDefault) {
      target.DefaultText.clear();
      NextToken();
    } else {
      ExpectNext(kwNot);
      ExpectNext(kwNull);
      // SET NOT NULL makes Nullable false and DROP NOT NULL makes it true.
      target.Nullable = !set;
    }
  }
  // What else the server takes (an identity's RESTART [WITH n]) changes no
  // definition: it is passed up to the next clause; a type's own commas are
  // inside parentheses.
  int depth = 0;
  // In RESTART WITH 5, ADD B INTEGER the words up to the comma are passed over, and the caller
  // then finds the comma and reads the ADD clause.
  while (FTokenKind != tkEOF && FTokenKind != tkTerminator && !(FTokenKind == tkComma && depth == 0)) {
    if (FTokenKind == tkLeftParen) ++depth;
    if (FTokenKind == tkRightParen) --depth;
    NextToken();
  }
}

// Reads one constraint and files it, for a table and, with column given, for a single column. It
// returns None, with no token consumed and nothing filed, when the current token begins no
// constraint; callers rely on that to report the error themselves.
TStatementObjType TIbParser::ReadConstraint(const std::string& name, const std::string& table_name,
                                            const TFldData* column) {
  auto constraint = std::make_unique<TCtrData>(Objs());
  constraint->SetName(name);
  constraint->SetTableName(table_name);
  std::vector<std::string> columns;
  std::vector<std::string> ref_columns;
  TStatementObjType obj_type = TStatementObjType::None;
  // The columns: those written in parentheses, else the column it stands beside.
  const auto read_columns = [&] {
    // Without a column the list is mandatory, so ReadColumnList is called even if no parenthesis
    // follows, and it reports what is missing.
    if (FTokenKind == tkLeftParen || column == nullptr) {
      ReadColumnList(columns);
    } else {
      columns.push_back(column->Name());
    }
  };
  const auto read_references = [&] {
    ExpectNext(kwReferences);
    constraint->SetRefTableName(TakeName());
    if (FTokenKind == tkLeftParen) ReadColumnList(ref_columns);
    // Without columns the key references the primary key, whose columns the
    // server keeps (and an extract names).
    const TCtrData* key = ref_columns.empty() && Objs() != nullptr ? Objs()->FindPrimaryKey(constraint->RefTableName())
                                                                   : nullptr;
    if (key != nullptr) {
      // For REFERENCES T where T has the primary key (ID), ref_columns becomes ID. If the model
      // has no key for that table yet, the list stays empty.
      for (const auto& key_column : key->Columns) ref_columns.push_back(key_column->Name());
    }
    ReadReferentialRules(*constraint);
  };
  switch (FTokenKind) {
    case kwPrimary:
      NextToken();
      ExpectNext(kwKey);
      constraint->SetConstraintType(TConstraintType::PrimaryKey);
      read_columns();
      obj_type = TStatementObjType::PrimaryKey;
      break;
    case kwUnique:
      NextToken();
      constraint->SetConstraintType(TConstraintType::Unique);
      read_columns();
      obj_type = TStatementObjType::Unique;
      break;
    case kwForeign:
      NextToken();
      ExpectNext(kwKey);
      constraint->SetConstraintType(TConstraintType::ForeignKey);
      read_columns();
      read_references();
      obj_type = TStatementObjType::ForeignKey;
      break;
    case kwReferences:  // a column's own foreign key: REFERENCES table [( column )]
      constraint->SetConstraintType(TConstraintType::ForeignKey);
      // REFERENCES is still the current token, not a parenthesis, so this takes the column itself;
      // the list after the table's name is left for read_references.
      read_columns();
      read_references();
      obj_type = TStatementObjType::ForeignKey;
      break;
    case kwCheck: {
      constraint->SetConstraintType(TConstraintType::Check);
      constraint->CheckWord = FTokenText;
      // The server keeps the condition with the blank after CHECK.
      std::string condition(BlanksAhead());
      // The blanks were taken while CHECK was still current, because reading the expression moves
      // past them. With two blanks after CHECK, Source begins with both.
      condition += ReadExpressionOf(constraint.get(), table_name);
      constraint->Source = std::move(condition);
      obj_type = TStatementObjType::Check;
      break;
    }
    default: return TStatementObjType::None;
  }
  for (const std::string& item : columns) constraint->AddColumn(item);
  for (const std::string& item : ref_columns) constraint->AddRefColumn(item);
  // USING INDEX comes after the columns and any ON UPDATE or ON DELETE rules, so it is read last,
  // and it must be read before the constraint is handed over.
  ReadUsingIndex(*constraint);
  FileConstraint(std::move(constraint));
  return obj_type;
}

// Reads a parenthesised list and appends to columns without clearing it. At least one name is
// expected, so an empty pair of parentheses is not accepted as a list.
void TIbParser::ReadColumnList(std::vector<std::string>& columns) {
  ExpectNext(tkLeftParen);
  for (;;) {
    columns.push_back(TakeName());
    if (FTokenKind != tkComma) break;
    NextToken();
  }
  ExpectNext(tkRightParen);
}

// Takes ON UPDATE and ON DELETE in either order, both optional. If the same rule is given twice,
// the later one wins.
void TIbParser::ReadReferentialRules(TCtrData& constraint) {
  while (FTokenKind == kwOn) {
    NextToken();
    TReferentialAction* rule = nullptr;
    if (FTokenKind == kwUpdate) {
      rule = &constraint.OnUpdate;
    } else if (FTokenKind == kwDelete) {
      rule = &constraint.OnDelete;
    } else {
      Error("Missing: UPDATE/DELETE");
      return;
    }
    NextToken();
    if (FTokenKind == kwNo) {
      NextToken();
      // ACTION is checked but not passed: each branch leaves the last word of its action current,
      // and the NextToken at the end of the loop steps over it.
      if (!IsWord(kwAction, "ACTION")) Error("Must be: ACTION");
      *rule = TReferentialAction::NoAction;
    } else if (IsWord(kwCascade, "CASCADE")) {
      *rule = TReferentialAction::Cascade;
    } else if (FTokenKind == kwSet) {
      NextToken();
      if (FTokenKind == kwDefault) {
        *rule = TReferentialAction::SetDefault;
      } else if (FTokenKind == kwNull) {
        *rule = TReferentialAction::SetNull;
      } else {
        Error("Missing: DEFAULT/NULL");
      }
    } else {
      Error("Unknown action into UPDATE/DELETE rule.");
      return;
    }
    NextToken();
  }
}

// Reads an optional USING [ASC | DESC] INDEX name and returns without moving if USING is not
// there.
void TIbParser::ReadUsingIndex(TCtrData& constraint) {
  if (!IsWord(kwUsing, "USING")) return;
  NextToken();
  if (IsSortWord()) {
    // The direction has to be read before NextToken, as IsDescendingWord looks at the current
    // token. ASC gives false.
    constraint.DescIndex = IsDescendingWord();
    NextToken();
  }
  ExpectNext(kwIndex);
  constraint.IndexName = TakeName();
}

// Decides whether a constraint that has been read enters the model, and links it to its tables if
// it does. Constraints of ignored objects and a table's second primary key do not.
void TIbParser::FileConstraint(std::unique_ptr<TCtrData> constraint) {
  // Both names are references into the constraint, so they may be used only until it is moved
  // away. After Keep the code reads them through filed instead.
  const std::string& name = constraint->Name();
  const std::string& table_name = constraint->TableName();
  switch (constraint->ConstraintType()) {
    case TConstraintType::PrimaryKey: Log("Primary key: ", name); break;
    case TConstraintType::Unique: Log("Unique: ", name); break;
    case TConstraintType::Check: Log("Check: ", name); break;
    default: Log("Foreign key 1: ", name); break;
  }
  if (IgnoresIBEObjects() && (IsIBEName(name) || IsIBEName(table_name))) {
    Drop(std::move(constraint));
    return;
  }
  if (Objs() != nullptr && constraint->ConstraintType() == TConstraintType::PrimaryKey &&
      Objs()->FindPrimaryKey(table_name)) {
    // A table has one primary key; a second one can only stand as a unique constraint.
    AddHint("Duplicate Primary Key, Table: " + table_name + " (convert to Unique)");
    constraint->SetConstraintType(TConstraintType::Unique);
    Drop(std::move(constraint));
    return;
  }
  if (Objs() != nullptr && constraint->ConstraintType() == TConstraintType::ForeignKey && !name.empty() &&
      Objs()->FindConstraint(name) != nullptr) {
    // Only a hint: the constraint is still kept. Unnamed foreign keys are left out of the test, as
    // several of them may exist.
    AddHint("Duplicate Foreign Key: " + name);
  }
  TCtrData* filed = Keep(std::move(constraint));
  if (Objs() != nullptr) {
    AddDependency(filed, Objs()->FindTable(filed->TableName()));
    if (filed->ConstraintType() == TConstraintType::ForeignKey) {
      Log("Foreign key 2: ", filed->Name());
      // A foreign key depends on two tables, its own and the one it references; the other kinds
      // depend on their own table alone.
      AddDependency(filed, Objs()->FindTable(filed->RefTableName()));
    }
  }
}

// Reads CREATE INDEX from the word after CREATE. The words before INDEX are taken in any order:
// UNIQUE DESC INDEX sets both Unique and Descending, while ASC is accepted and changes nothing.
void TIbParser::ParseCreateIndex() {
  auto index = std::make_unique<TIdxData>(Objs());
  // [UNIQUE] [ASC | ASCENDING | DESC | DESCENDING] INDEX
  while (FTokenKind != kwIndex && FTokenKind != tkEOF && FTokenKind != tkTerminator) {
    if (FTokenKind == kwUnique) {
      index->Unique = true;
    } else if (IsDescendingWord()) {
      index->Descending = true;
    } else if (!IsSortWord()) {
      Error("Bad INDEX definition");  // and the index is read anyway
    }
    NextToken();
  }
  ExpectNext(kwIndex);
  index->SetName(TakeName());
  ExpectNext(kwOn);
  index->TableName = TakeName();
  // An index has either an expression or a list of columns. The expression goes to Source, and
  // then no columns are added.
  if (FTokenKind == kwComputed) {
    index->Source = ReadComputedExpression(index.get(), index->TableName);
  } else {
    std::vector<std::string> columns;
    ReadColumnList(columns);
    for (const std::string& column : columns) index->AddColumn(column);
  }
  // Copied because index is moved into Keep two lines on, while the name is needed again for the
  // statement.
  const std::string name = index->Name();
  Log("Index: ", name);
  TIdxData* filed = Keep(std::move(index));
  if (Objs() != nullptr) AddDependency(filed, Objs()->FindTable(filed->TableName));
  Add(TStatementKind::DDL, name, TStatementObjType::Index, TStatementOperation::Create);
  EndStatement();
}

void TIbParser::ParseAlterIndex() {
  NextToken();
  const std::string name = TakeName();
  Log("Alter index: ", name);
  TIdxData* index = Objs() != nullptr ? Objs()->FindIndex(name) : nullptr;
  if (FTokenKind == kwActive || FTokenKind == kwInactive) {
    // The kind is compared before NextToken replaces it. An index the model does not know is
    // skipped here, but its statement is added all the same.
    if (index != nullptr) index->Active = FTokenKind == kwActive;
    NextToken();
  } else {
    Error("Must be: ACTIVE/INACTIVE (ALTER INDEX... declaration)");
  }
  // The index is switched in the database too, not just in the model.
  Add(TStatementKind::DDL, name, TStatementObjType::Index, TStatementOperation::Alter);
  EndStatement();
}

}  // namespace vantrel::sqlengine
