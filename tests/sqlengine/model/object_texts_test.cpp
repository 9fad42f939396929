/*
 * Checks, without a server, the SQL text that each kind of model object writes to create, alter or
 * drop itself. Most tests are lists of cases, where a function builds an object in the model it is
 * given and returns a text to compare with the expected one. The helpers return objects that point
 * to that model but are not filed in it, since rendering needs only the model's options. Texts are
 * compared whole, so spaces and the \r\n line breaks are part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// The object only refers to the model and stays with the caller, so it must not be used after the
// model is gone. Passing an empty name gives the unnamed constraints and arguments used below.
template <class T>
std::unique_ptr<T> Named(TObjs& objs, const char* name) {
  auto obj = std::make_unique<T>(&objs);
  obj->SetName(name);
  return obj;
}

std::unique_ptr<TFldData> Field(TObjs& objs, const char* name, TDataType type) {
  auto field = Named<TFldData>(objs, name);
  field->DataType = type;
  return field;
}

// The function receives the model instead of making its own, so a case can change an option first,
// as the one for on-disk structure 8 does.
struct TextCase {
  const char* label;
  std::function<std::string(TObjs&)> render;
  const char* text;
};

// Each case renders in a fresh dialect-3 Firebird 2 model.
void ExpectTexts(const TextCase* begin, const TextCase* end) {
  // The end is one past the last case. The label goes into the failure message because all cases
  // share this one line.
  for (const TextCase* c = begin; c != end; ++c) {
    TObjs objs;
    // Only the version is set. The dialect is the one a new model starts with.
    objs.IBServerOptions.SQLServerVersion = st_FireBird_2x;
    EXPECT_EQ(c->render(objs), c->text) << c->label;
  }
}

// The compiler works out the length of the array, so a new case is picked up without a count to
// maintain.
template <std::size_t N>
void ExpectTexts(const TextCase (&cases)[N]) {
  ExpectTexts(cases, cases + N);
}

// The three columns differ on purpose: one is NOT NULL, one has a mixed-case name that needs
// quotes, and one is computed.
std::unique_ptr<TTblData> ThreeColumnTable(TObjs& objs) {
  auto table = Named<TTblData>(objs, "ORDERS");
  table->AddField(Field(objs, "ID", TDataType::Integer))->Nullable = false;
  table->AddField(Field(objs, "Note", TDataType::Varchar))->Length = 40;
  // The expression takes the place of the type: the column is written TOTAL COMPUTED BY (ID * 2),
  // with no INTEGER although the field has that type.
  table->AddField(Field(objs, "TOTAL", TDataType::Integer))->Source = "(ID * 2)";
  return table;
}

TEST(ObjectTexts, TablesAndIndices) {
  const TextCase cases[] = {
      {"three columns, one a line",
       [](TObjs& objs) { return ThreeColumnTable(objs)->GetCreateDDL(); },
       "CREATE TABLE ORDERS(ID INTEGER NOT NULL,\r\n\"Note\" VARCHAR(40),\r\n"
       "TOTAL COMPUTED BY (ID * 2))"},
      {"without computed columns",
       [](TObjs& objs) {
         auto table = ThreeColumnTable(objs);
         // The column stays in the table and is only left out of the text. The comma before it has
         // to go too, so the list ends after VARCHAR(40).
         table->WithoutComputed = true;
         return table->GetCreateDDL();
       },
       "CREATE TABLE ORDERS(ID INTEGER NOT NULL,\r\n\"Note\" VARCHAR(40))"},
      {"no columns, no parentheses",
       [](TObjs& objs) { return Named<TTblData>(objs, "EMPTY")->GetCreateDDL(); },
       "CREATE TABLE EMPTY"},
      {"external, global temporary",
       [](TObjs& objs) {
         auto table = Named<TTblData>(objs, "EXT");
         // The apostrophe in the path is doubled in the SQL literal, and the file clause stands
         // between the table name and the column list.
         table->ExternalFile = "/data/o'k.dat";
         table->AddField(Field(objs, "A", TDataType::Char))->Length = 8;
         return table->GetCreateDDL();
       },
       "CREATE TABLE EXT\r\nEXTERNAL FILE '/data/o''k.dat'\r\n(A CHAR(8))"},
      {"global temporary, preserve rows",
       [](TObjs& objs) {
         auto table = Named<TTblData>(objs, "GTT");
         table->GlobalTemporary = true;
         // The value 2 is written as ON COMMIT PRESERVE ROWS, after the closing parenthesis of the
         // columns.
         table->OnCommit = 2;
         table->AddField(Field(objs, "A", TDataType::Integer));
         return table->GetCreateDDL();
       },
       "CREATE GLOBAL TEMPORARY TABLE GTT(A INTEGER)\r\n ON COMMIT PRESERVE ROWS"},
      {"table drop", [](TObjs& objs) { return ThreeColumnTable(objs)->GetDropDDL(); },
       "DROP TABLE ORDERS"},
      {"unique descending index",
       [](TObjs& objs) {
         auto index = Named<TIdxData>(objs, "IX_A");
         index->Unique = true;
         // This puts DESC before the word INDEX and applies to the index as a whole, while
         // SortOrder 2 below puts DESC behind a single column. Here both are set, and ID carries
         // no direction of its own.
         index->Descending = true;
         index->TableName = "ORDERS";
         index->AddColumn("ID");
         index->AddColumn("Note")->SortOrder = 2;
         return index->GetCreateDDL();
       },
       "CREATE UNIQUE DESC INDEX IX_A ON ORDERS(ID, \"Note\" DESC)"},
      {"computed index",
       [](TObjs& objs) {
         auto index = Named<TIdxData>(objs, "IX_UP");
         index->TableName = "ORDERS";
         // The source follows COMPUTED BY directly, so it brings its own leading space and
         // parentheses. There are no columns to list.
         index->Source = " (UPPER(NAME))";
         return index->GetCreateDDL();
       },
       "CREATE INDEX IX_UP ON ORDERS COMPUTED BY (UPPER(NAME))"},
      {"index drop", [](TObjs& objs) { return Named<TIdxData>(objs, "IX_A")->GetDropDDL(); },
       "/* Drop: IX_A (TIdxData) */\r\nDROP INDEX IX_A"},
  };
  ExpectTexts(cases);
}

// The type goes through its setter because that also changes Kind, as a later test checks. The
// table is ORDERS unless a case sets another.
std::unique_ptr<TCtrData> Constraint(TObjs& objs, const char* name, TConstraintType type) {
  auto constraint = Named<TCtrData>(objs, name);
  constraint->SetConstraintType(type);
  constraint->SetTableName("ORDERS");
  return constraint;
}

// Both rules are set here, so a case that expects none shows that the writer left them out.
std::unique_ptr<TCtrData> ForeignKey(TObjs& objs, const char* name) {
  auto fk = Constraint(objs, name, TConstraintType::ForeignKey);
  fk->AddColumn("CUSTOMER_ID");
  fk->SetRefTableName("CUSTOMERS");
  fk->AddRefColumn("ID");
  fk->OnUpdate = TReferentialAction::Cascade;
  fk->OnDelete = TReferentialAction::SetNull;
  return fk;
}

TEST(ObjectTexts, Constraints) {
  const TextCase cases[] = {
      {"named primary key with its index",
       [](TObjs& objs) {
         auto pk = Constraint(objs, "PK_ORDERS", TConstraintType::PrimaryKey);
         pk->AddColumn("ID");
         // Naming an index adds the USING clause, and DescIndex puts DESC into it.
         pk->IndexName = "IX_PK";
         pk->DescIndex = true;
         return pk->GetCreateDDL();
       },
       "ALTER TABLE ORDERS ADD CONSTRAINT PK_ORDERS PRIMARY KEY (ID)\r\nUSING DESC INDEX IX_PK"},
      {"unnamed unique",
       [](TObjs& objs) {
         // An empty name drops the whole CONSTRAINT part, so ADD is followed directly by UNIQUE.
         auto unique = Constraint(objs, "", TConstraintType::Unique);
         unique->AddColumn("A");
         unique->AddColumn("b");
         return unique->GetCreateDDL();
       },
       "ALTER TABLE ORDERS ADD UNIQUE (A, \"b\")"},
      {"foreign key with rules",
       [](TObjs& objs) { return ForeignKey(objs, "FK_C")->GetCreateDDL(); },
       "ALTER TABLE ORDERS ADD CONSTRAINT FK_C FOREIGN KEY (CUSTOMER_ID) REFERENCES CUSTOMERS "
       "(ID) ON UPDATE CASCADE ON DELETE SET NULL"},
      {"no rules for a target database of on-disk structure 8",
       [](TObjs& objs) {
         // The rules stay set on the object. The text leaves them out because of the structure
         // version of the target database, so the same key can be written for old and new
         // databases.
         objs.IBServerOptions.DatabaseInfo.ODSMajorVersion = 8;
         return ForeignKey(objs, "FK_C")->GetCreateDDL();
       },
       "ALTER TABLE ORDERS ADD CONSTRAINT FK_C FOREIGN KEY (CUSTOMER_ID) REFERENCES CUSTOMERS "
       "(ID)"},
      {"check",
       [](TObjs& objs) {
         auto check = Constraint(objs, "CK", TConstraintType::Check);
         check->Source = " (TOTAL >= 0)";
         return check->GetCreateDDL();
       },
       "ALTER TABLE ORDERS ADD CONSTRAINT CK CHECK (TOTAL >= 0)"},
      {"named drop", [](TObjs& objs) { return ForeignKey(objs, "fk_c")->GetDropDDL(); },
       "ALTER TABLE ORDERS DROP CONSTRAINT \"fk_c\""},
      {"unnamed primary key drop through the system table",
       [](TObjs& objs) {
         // Without a name there is nothing for DROP CONSTRAINT to refer to. A table has at most
         // one primary key, so table and type are enough to find its row in the system table.
         auto pk = Constraint(objs, "", TConstraintType::PrimaryKey);
         pk->AddColumn("ID");
         return pk->GetDropDDL();
       },
       "/* drop constraint: ALTER TABLE ORDERS ADD PRIMARY KEY (ID) */\r\n"
       "Delete from Rdb$Relation_Constraints\r\nwhere Rdb$Relation_Name = 'ORDERS'\r\n"
       "and Rdb$Constraint_Type = 'PRIMARY KEY'"},
      {"unnamed unique drop is a comment only",
       [](TObjs& objs) {
         // A table may have several unique constraints, so table and type do not single one out.
         // The text then holds only the comment, and running it changes nothing.
         auto unique = Constraint(objs, "", TConstraintType::Unique);
         unique->AddColumn("A");
         return unique->GetDropDDL();
       },
       "/* drop constraint: ALTER TABLE ORDERS ADD UNIQUE (A) */\r\n"},
      {"an unnamed constraint with the database's name drops by it",
       [](TObjs& objs) {
         auto unique = Constraint(objs, "", TConstraintType::Unique);
         // The name the database gave is enough for a plain DROP CONSTRAINT, so neither the system
         // table nor the comment is needed.
         unique->SetDisplayText("INTEG_7");
         return unique->GetDropDDL();
       },
       "ALTER TABLE ORDERS DROP CONSTRAINT INTEG_7"},
      {"key of an unnamed constraint has no quotes",
       [](TObjs& objs) {
         auto unique = Constraint(objs, "", TConstraintType::Unique);
         unique->SetTableName("Orders");
         unique->AddColumn("a");
         // Key and creation text have the same wording and differ only in the quotes. An unnamed
         // constraint is therefore identified by its table, type and columns.
         return unique->GetKey() + " | " + unique->GetCreateDDL();
       },
       "ALTER TABLE Orders ADD UNIQUE (a) | ALTER TABLE \"Orders\" ADD UNIQUE (\"a\")"},
  };
  ExpectTexts(cases);
}

TEST(ObjectTexts, ConstraintKindFollowsItsType) {
  TObjs objs;
  TCtrData constraint(&objs);
  // A new constraint already reports ForeignKey as its type although none was set. Kind is what
  // tells an untyped constraint from a real foreign key.
  EXPECT_EQ(constraint.Kind, TObjectKind::UntypedConstraint);
  EXPECT_EQ(constraint.ConstraintType(), TConstraintType::ForeignKey);
  const std::pair<TConstraintType, TObjectKind> kinds[] = {
      {TConstraintType::PrimaryKey, TObjectKind::PrimaryKey}, {TConstraintType::Unique, TObjectKind::Unique},
      {TConstraintType::ForeignKey, TObjectKind::ForeignKey}, {TConstraintType::Check, TObjectKind::Check},
      {TConstraintType::Type5, TObjectKind::ConstraintType5}, {TConstraintType::Type7, TObjectKind::ConstraintType7}};
  for (const auto& [type, kind] : kinds) {
    // The same object is given one type after another, so Kind has to follow the latest call and
    // not just the first.
    constraint.SetConstraintType(type);
    EXPECT_EQ(constraint.Kind, kind);
  }
}

// The two flags choose which parameter lists exist. An empty list is left out together with its
// parentheses, and without outputs there is no RETURNS.
std::unique_ptr<TPrcData> Procedure(TObjs& objs, bool input, bool output) {
  auto procedure = Named<TPrcData>(objs, "GET_TOTAL");
  if (input) {
    // The default of a parameter is written with an equals sign, as in ID INTEGER = 0, where a
    // domain uses the word DEFAULT.
    procedure->AddInputParam(Field(objs, "ID", TDataType::Integer))->DefaultText = "0";
    procedure->AddInputParam(Field(objs, "Code", TDataType::Char))->Length = 3;
  }
  if (output) procedure->AddOutputParam(Field(objs, "TOTAL", TDataType::Bigint));
  procedure->Source = "BEGIN\r\n  TOTAL = 1;\r\nEND";
  return procedure;
}

// A stub has the same header as the full procedure, so others can be compiled against it before
// the real body arrives through ALTER. Its body depends on the outputs: SUSPEND when there are
// some, EXIT when there are none.
TEST(ObjectTexts, Procedures) {
  const TextCase cases[] = {
      {"no parameters", [](TObjs& objs) { return Procedure(objs, false, false)->GetCreateDDL(); },
       "CREATE PROCEDURE GET_TOTAL AS\r\nBEGIN\r\n  TOTAL = 1;\r\nEND"},
      {"inputs and outputs",
       [](TObjs& objs) { return Procedure(objs, true, true)->GetCreateDDL(); },
       "CREATE PROCEDURE GET_TOTAL(ID INTEGER = 0,\r\n\"Code\" CHAR(3))\r\n"
       " RETURNS(TOTAL BIGINT)\r\n AS\r\nBEGIN\r\n  TOTAL = 1;\r\nEND"},
      {"alter", [](TObjs& objs) { return Procedure(objs, false, true)->GetAlterDDL(); },
       "ALTER PROCEDURE GET_TOTAL RETURNS(TOTAL BIGINT)\r\n AS\r\nBEGIN\r\n  TOTAL = 1;\r\nEND"},
      {"stub with outputs", [](TObjs& objs) { return Procedure(objs, true, true)->GetStubDDL(); },
       "CREATE PROCEDURE GET_TOTAL(ID INTEGER = 0,\r\n\"Code\" CHAR(3))\r\n"
       " RETURNS(TOTAL BIGINT)\r\n AS\r\n BEGIN SUSPEND; END"},
      {"stub without outputs",
       [](TObjs& objs) { return Procedure(objs, true, false)->GetStubBody(); }, " BEGIN EXIT; END"},
      {"drop", [](TObjs& objs) { return Procedure(objs, false, false)->GetDropDDL(); },
       "DROP PROCEDURE GET_TOTAL"},
      {"drop of a function",
       [](TObjs& objs) {
         auto function = Procedure(objs, false, false);
         // The flag changes the word after DROP; the name is written as before.
         function->IsFunction = true;
         return function->GetDropDDL();
       },
       "DROP FUNCTION GET_TOTAL"},
  };
  ExpectTexts(cases);
}

// The number passed as type settles both the time and the events in the text: 5 gives BEFORE
// DELETE, and 17 gives BEFORE INSERT OR UPDATE.
std::string TriggerText(TObjs& objs, int type, bool active = true) {
  auto trigger = Named<TTrgData>(objs, "ORDERS_BI");
  trigger->SetTableName("ORDERS");
  trigger->TriggerType = type;
  trigger->Active = active;
  trigger->Position = 5;
  // The source includes the word AS, so the writer must not add another. For a procedure it is the
  // other way round: the source starts at BEGIN and the writer supplies AS.
  trigger->Source = "AS\r\nBEGIN\r\nEND";
  return trigger->GetCreateDDL();
}

TEST(ObjectTexts, Triggers) {
  const TextCase cases[] = {
      {"type 1", [](TObjs& objs) { return TriggerText(objs, 1); },
       "CREATE TRIGGER ORDERS_BI FOR ORDERS\r\nACTIVE BEFORE INSERT POSITION 5 \r\n"
       "AS\r\nBEGIN\r\nEND"},
      {"type 2", [](TObjs& objs) { return TriggerText(objs, 2, false); },
       "CREATE TRIGGER ORDERS_BI FOR ORDERS\r\nINACTIVE AFTER INSERT POSITION 5 \r\n"
       "AS\r\nBEGIN\r\nEND"},
      {"type 17", [](TObjs& objs) { return TriggerText(objs, 17); },
       "CREATE TRIGGER ORDERS_BI FOR ORDERS\r\nACTIVE BEFORE INSERT OR UPDATE POSITION 5 \r\n"
       "AS\r\nBEGIN\r\nEND"},
      {"type 114", [](TObjs& objs) { return TriggerText(objs, 114); },
       "CREATE TRIGGER ORDERS_BI FOR ORDERS\r\n"
       "ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 5 \r\nAS\r\nBEGIN\r\nEND"},
      {"type 5", [](TObjs& objs) { return TriggerText(objs, 5); },
       "CREATE TRIGGER ORDERS_BI FOR ORDERS\r\nACTIVE BEFORE DELETE POSITION 5 \r\n"
       "AS\r\nBEGIN\r\nEND"},
      {"database trigger",
       [](TObjs& objs) {
         auto trigger = Named<TTrgData>(objs, "ON_CONNECT");
         // With this table name the FOR clause disappears and the event text follows ON. Active
         // and Position are not set, so the text also shows their defaults, ACTIVE and 0.
         trigger->SetTableName("DATABASE");
         trigger->DatabaseEvent = "CONNECT";
         trigger->Source = "AS BEGIN END";
         return trigger->GetCreateDDL();
       },
       "CREATE TRIGGER ON_CONNECT\r\nACTIVE ON CONNECT\r\n POSITION 0 \r\nAS BEGIN END"},
      {"alter and drop",
       [](TObjs& objs) {
         auto trigger = Named<TTrgData>(objs, "T_bi");
         // The alter text has just the name and the body. Table, state and position are not
         // repeated, so ALTER leaves them as they are on the server.
         trigger->Source = "AS BEGIN END";
         return trigger->GetAlterDDL() + " | " + trigger->GetDropDDL();
       },
       "ALTER TRIGGER \"T_bi\"\r\nAS BEGIN END | DROP TRIGGER \"T_bi\""},
      {"stub body", [](TObjs& objs) { return Named<TTrgData>(objs, "T")->GetStubBody(); },
       " AS Declare variable I integer;\r\nBEGIN I = 0; END"},
  };
  ExpectTexts(cases);
}

// A trigger knows its table by name and finds the object through the model. It does not have to be
// filed in the model itself, as the local trigger here shows.
TEST(ObjectTexts, ATriggerFindsItsTableOrViewWhenTheModelHasIt) {
  TObjs objs;
  TDbObj* table = objs.AddObject(Named<TTblData>(objs, "T"));
  TDbObj* view = objs.AddObject(Named<TViwData>(objs, "V"));
  TTrgData trigger(&objs);
  trigger.SetTableName("T");
  EXPECT_EQ(trigger.TableObject(), table);
  trigger.SetTableName("V");
  EXPECT_EQ(trigger.TableObject(), view);
  trigger.SetTableName("ELSEWHERE");
  // A name the model does not have gives null, so callers must test the result. The name itself is
  // kept, and texts can still be written from it.
  EXPECT_EQ(trigger.TableObject(), nullptr);
  EXPECT_EQ(trigger.TableName(), "ELSEWHERE");
}

TEST(ObjectTexts, ViewsDomainsGeneratorsExceptionsFunctionsRoles) {
  const TextCase cases[] = {
      {"view with columns",
       [](TObjs& objs) {
         // The columns are written one to a line, and only Total gets quotes. A view with no
         // columns, as in the next case, has no parentheses at all.
         auto view = Named<TViwData>(objs, "V_ORDERS");
         view->AddField("ID");
         view->AddField("Total");
         view->Source = "SELECT ID, TOTAL FROM ORDERS";
         return view->GetCreateDDL();
       },
       "CREATE VIEW V_ORDERS(\r\nID,\r\n\"Total\")\r\n AS \r\nSELECT ID, TOTAL FROM ORDERS"},
      {"view without columns, and its drop",
       [](TObjs& objs) {
         auto view = Named<TViwData>(objs, "V");
         view->Source = "SELECT 1 FROM RDB$DATABASE";
         return view->GetCreateDDL() + " | " + view->GetDropDDL();
       },
       "CREATE VIEW V\r\n AS \r\nSELECT 1 FROM RDB$DATABASE | DROP VIEW V"},
      {"domain",
       [](TObjs& objs) {
         auto domain = Named<TDmnData>(objs, "D_MONEY");
         // A domain keeps its type, default and check in a field of its own, returned by
         // reference, so these assignments change the domain itself.
         TFldData& base = domain->BaseField();
         base.DataType = TDataType::Numeric, base.Precision = 15, base.Scale = 2;
         // The clauses appear as DEFAULT, NOT NULL, CHECK, whatever order the members are set in.
         // The check text brings its own leading space.
         base.DefaultText = "0", base.Nullable = false, base.CheckText = " (VALUE >= 0)";
         return domain->GetCreateDDL();
       },
       "CREATE DOMAIN D_MONEY AS NUMERIC(15,2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0)"},
      {"domain drop", [](TObjs& objs) { return Named<TDmnData>(objs, "D_MONEY")->GetDropDDL(); },
       "/* Drop: D_MONEY (TDmnData) */\r\nDROP DOMAIN D_MONEY"},
      {"generator", [](TObjs& objs) { return Named<TGnrData>(objs, "G_ID")->GetCreateDDL(); },
       "CREATE GENERATOR G_ID"},
      {"exception",
       [](TObjs& objs) {
         auto exception = Named<TExcData>(objs, "E_NO");
         // The apostrophe is doubled in both texts that carry the message. ALTER repeats the whole
         // message, while the drop needs only the name.
         exception->Message = "Can't do";
         return exception->GetCreateDDL() + " | " + exception->GetAlterDDL() + " | " +
                exception->GetDropDDL();
       },
       "CREATE EXCEPTION E_NO 'Can''t do' | ALTER EXCEPTION E_NO 'Can''t do' | "
       "/* Drop: E_NO (TExcData) */\r\nDROP EXCEPTION E_NO"},
      {"external function",
       [](TObjs& objs) {
         auto udf = Named<TUdfData>(objs, "STRLEN");
         // Arguments of an external function have no names, so only their types are written.
         udf->AddArgument(Field(objs, "", TDataType::CString))->Length = 32767;
         auto blob = Field(objs, "", TDataType::Blob);
         blob->SegmentSize = 1024;  // no segment size for a function's argument
         // How a value is passed follows its type: BY DESCRIPTOR for this argument and BY VALUE
         // for the result.
         blob->ByDescriptor = true;
         udf->AddArgument(std::move(blob));
         udf->ReturnField().DataType = TDataType::Integer;
         udf->ReturnField().ByValue = true;
         // FREE_IT comes last in the RETURNS clause, after the way the value is passed.
         udf->FreeIt = true;
         udf->EntryPoint = "IB_UDF_strlen";
         udf->ModuleName = "ib_udf";
         return udf->GetCreateDDL();
       },
       "DECLARE EXTERNAL FUNCTION STRLEN\r\nCSTRING(32767), BLOB BY DESCRIPTOR\r\n"
       "RETURNS INTEGER BY VALUE FREE_IT\r\nENTRY_POINT 'IB_UDF_strlen' MODULE_NAME 'ib_udf'"},
      {"external function returning an argument",
       [](TObjs& objs) {
         auto udf = Named<TUdfData>(objs, "F");
         // A parameter number takes the place of the return type, so DataType can stay unset.
         udf->ReturnField().ReturnsParameter = 2;
         udf->ReturnField().ByValue = true;  // not written after PARAMETER
         udf->EntryPoint = "e";
         udf->ModuleName = "m";
         return udf->GetCreateDDL() + " | " + udf->GetDropDDL();
       },
       "DECLARE EXTERNAL FUNCTION F\r\nRETURNS PARAMETER 2\r\nENTRY_POINT 'e' MODULE_NAME 'm' | "
       "/* Drop: F (TUdfData) */\r\nDROP EXTERNAL FUNCTION F"},
      {"role",
       [](TObjs& objs) {
         auto role = Named<TRolData>(objs, "CLERK");
         // The key of a role carries the prefix "Role: " and is not a statement, unlike the keys
         // of grants and unnamed constraints.
         return role->GetCreateDDL() + " | " + role->GetDropDDL() + " | " + role->GetKey();
       },
       "CREATE ROLE CLERK | DROP ROLE CLERK | Role: CLERK"},
      {"a class without a drop of its own",
       [](TObjs& objs) { return Named<TDbObj>(objs, "X")->GetDropDDL(); },
       "/* Drop: X (TDbObj) */\r\n"},
      {"default alter and comment texts",
       [](TObjs& objs) {
         // These are the base class's own texts. They are SQL comments, so a class that does not
         // override them adds a harmless line to a script and changes nothing in the database.
         auto obj = Named<TDbObj>(objs, "X");
         return obj->GetAlterDDL() + " | " + obj->GetCommentText("note");
       },
       "/* Alter X */ | /* note */"},
  };
  ExpectTexts(cases);
}

// This needs its own loop, since ExpectTexts fixes the version at Firebird 2. For the InterBase
// versions listed the generator is removed by deleting its row from the system table, and from
// Firebird 1 on by DROP GENERATOR.
TEST(ObjectTexts, GeneratorDropByVersion) {
  const struct {
    TIBSQLServerVersionType version;
    const char* text;
  } cases[] = {
      {st_InterBase_6x,
       "/* Drop generator: G_ID */\r\n"
       "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_ID'"},
      {st_InterBase_4x,
       "/* Drop generator: G_ID */\r\n"
       "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_ID'"},
      {st_FireBird_1x, "DROP GENERATOR G_ID"},
      {st_FireBird_15, "DROP GENERATOR G_ID"},
  };
  for (const auto& c : cases) {
    TObjs objs;
    objs.IBServerOptions.SQLServerVersion = c.version;
    EXPECT_EQ(Named<TGnrData>(objs, "G_ID")->GetDropDDL(), c.text) << c.version;
  }
}

}  // namespace
}  // namespace vantrel::sqlengine
