// The model's texts run on the real server: what a model of every kind writes
// creates the objects it describes, with the trigger types, privileges and
// descriptions it holds, and its drop texts take them away again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

using testing::ExecSql;
using testing::QueryTexts;

// The object is filled before the model takes it, because the key of an unnamed constraint is its
// whole text and is not known earlier. The returned pointer does not own the object; the model
// does.
template <class T>
T* Add(TObjs& objs, const char* name, auto fill) {
  auto obj = std::make_unique<T>(&objs);
  obj->SetName(name);
  fill(*obj);
  return static_cast<T*>(objs.AddObject(std::move(obj)));
}

// The field takes its model from the table, so both render with the same dialect and version. The
// table owns the field, and the returned pointer lets a caller set more on it, as is done for the
// description of DOUBLE_ID.
TFldData* Column(TTblData& table, const char* name, TDataType type, auto fill) {
  auto field = std::make_unique<TFldData>(table.Objs());
  field->SetName(name);
  field->DataType = type;
  fill(*field);
  return table.AddField(std::move(field));
}

// For objects that need nothing beyond a name. The auto parameter lets it serve as the fill step
// for objects and columns alike.
constexpr auto kNothing = [](auto&) {};

// Column lists and the grant option are left to the caller, who sets them before the grant goes to
// AddGrant.
std::unique_ptr<TGntData> Grant(TObjs& objs, std::uint64_t privileges, const char* object,
                                int object_type, const char* grantee, int grantee_type) {
  auto grant = std::make_unique<TGntData>(&objs);
  grant->Privileges = privileges;
  grant->ObjectName = object;
  grant->ObjectType = object_type;
  grant->Grantee = grantee;
  grant->GranteeType = grantee_type;
  return grant;
}

// A schema of every kind, as a parser would leave it, in the order its
// creation texts can run.
class ModelOnServer : public ::testing::Test {
 protected:
  // The options come first because the texts depend on them: without dialect 3, names such as
  // d_name and Name would be written without quotes and the server would fold them to upper case.
  void SetUp() override {
    objs_.IBServerOptions.SQLDialect = 3;
    objs_.IBServerOptions.SQLServerVersion = st_FireBird_2x;
    // Columns that name no character set take this one. CODE and NOTE therefore show 52, the
    // server's id for WIN1251, in the column query below.
    objs_.IBServerOptions.SetDBCharSet("WIN1251");
    objs_.IBServerOptions.IBCompareOptions.FldCharsetCompare = true;
    objs_.IBServerOptions.IBCompareOptions.UpdateDescriptionMode = udComment;
    testing::ConfigureDatabase(database_, db_.Connection());
    database_.Open();
    // This only fills memory. The server sees nothing of the model until a test calls CreateAll.
    BuildModel();
  }

  void BuildModel() {
    // The rules of this domain are tried out on the server later: the default 0 with scale 2 comes
    // back as 0.00, and an amount of -1 is refused by the check.
    money_ = Add<TDmnData>(objs_, "D_MONEY", [](TDmnData& d) {
      TFldData& base = d.BaseField();
      base.DataType = TDataType::Numeric, base.Precision = 15, base.Scale = 2;
      base.DefaultText = "0", base.Nullable = false, base.CheckText = " (VALUE >= 0)";
      d.Description = "Money, never negative";
    });
    // The lower-case name has to be quoted both in CREATE DOMAIN and in the column that uses it.
    name_ = Add<TDmnData>(objs_, "d_name", [](TDmnData& d) {
      TFldData& base = d.BaseField();
      base.DataType = TDataType::Varchar, base.Length = 40;
      base.CharSet = "UTF8", base.Collation = "UNICODE_CI";
    });
    // The order of the columns matters, because the test reads them back by position. Each one
    // covers a different part of a column's text, such as a domain, a blob, an array, a default, a
    // character set or an expression.
    customers_ = Add<TTblData>(objs_, "CUSTOMERS", [](TTblData& t) {
      Column(t, "ID", TDataType::Integer, [](TFldData& f) { f.Nullable = false; });
      Column(t, "Name", TDataType::Domain, [](TFldData& f) { f.DomainName = "d_name"; });
      Column(t, "NOTE", TDataType::Blob, [](TFldData& f) { f.SubType = 1, f.SegmentSize = 4096; });
      Column(t, "CREATED", TDataType::Timestamp, [](TFldData& f) { f.DefaultText = "CURRENT_TIMESTAMP"; });
      // Dialect 3 takes double quotes for an identifier, so this default has to be rewritten as a
      // string literal with its apostrophe doubled. An inserted row then holds the three
      // characters a'b, which just fill the length.
      Column(t, "CODE", TDataType::Char, [](TFldData& f) { f.Length = 3, f.DefaultText = "\"a'b\""; });
      // A single pair of bounds makes a one-dimensional array, seen as the 1 in the expected
      // SCORES:8:-1:1:0.
      Column(t, "SCORES", TDataType::Integer, [](TFldData& f) { f.ArrayBounds = {{1, 3}}; });
      // ROWS is reserved in Firebird 2.x, so every text that names this column needs quotes: the
      // table, the index and the drop.
      Column(t, "ROWS", TDataType::Numeric, [](TFldData& f) { f.Precision = 9, f.Scale = 3; });
      Column(t, "TOTAL", TDataType::Domain, [](TFldData& f) { f.DomainName = "D_MONEY"; });
      Column(t, "LATIN", TDataType::Varchar, [](TFldData& f) { f.Length = 9, f.CharSet = "ISO8859_1"; });
      // A computed column has no type of its own here. The server derives one from the expression,
      // and ID * 2 is stored as type 16, a 64-bit integer. The apostrophes in the description have
      // to be doubled when it is written as SQL.
      Column(t, "DOUBLE_ID", TDataType::Unknown, [](TFldData& f) { f.Source = "(ID * 2)"; })->Description =
          "Twice the 'ID'";
      t.Description = "People who buy";
    });
    orders_ = Add<TTblData>(objs_, "ORDERS", [](TTblData& t) {
      Column(t, "ID", TDataType::Integer, [](TFldData& f) { f.Nullable = false; });
      // This column must stay nullable, since the foreign key below sets it to null when the
      // customer is deleted.
      Column(t, "CUSTOMER_ID", TDataType::Integer, kNothing);
      Column(t, "AMOUNT", TDataType::Domain, [](TFldData& f) { f.DomainName = "D_MONEY"; });
    });
    Add<TCtrData>(objs_, "PK_CUSTOMERS", [](TCtrData& c) {
      c.SetConstraintType(TConstraintType::PrimaryKey), c.SetTableName("CUSTOMERS"), c.AddColumn("ID");
    });
    // With no name of its own, this key cannot be dropped by name, and the drop test leaves it to
    // go with its table. The index does have a name.
    Add<TCtrData>(objs_, "", [](TCtrData& c) {
      c.SetConstraintType(TConstraintType::PrimaryKey), c.SetTableName("ORDERS"), c.AddColumn("ID");
      c.IndexName = "IX_ORDERS_PK";
    });
    // The server accepts this only after the primary key of CUSTOMERS exists, which is why
    // CreateAll runs constraints by type.
    Add<TCtrData>(objs_, "FK_ORDERS_CUSTOMER", [](TCtrData& c) {
      c.SetConstraintType(TConstraintType::ForeignKey), c.SetTableName("ORDERS"), c.AddColumn("CUSTOMER_ID");
      c.SetRefTableName("CUSTOMERS"), c.AddRefColumn("ID");
      c.OnUpdate = TReferentialAction::Cascade, c.OnDelete = TReferentialAction::SetNull;
    });
    Add<TCtrData>(objs_, "UQ_CODE", [](TCtrData& c) {
      c.SetConstraintType(TConstraintType::Unique), c.SetTableName("CUSTOMERS"), c.AddColumn("CODE");
      c.IndexName = "IX_CODE", c.DescIndex = true;
    });
    Add<TCtrData>(objs_, "CK_AMOUNT", [](TCtrData& c) {
      c.SetConstraintType(TConstraintType::Check), c.SetTableName("ORDERS");
      // Sources of checks and computed indices begin with a space and bring their own parentheses,
      // because the text is put directly after the keyword.
      c.Source = " (AMOUNT < 1000000)";
    });
    // Both columns need quotes. While this index exists ROWS cannot be dropped, so the drop test
    // removes the indices first.
    Add<TIdxData>(objs_, "IX_NAME_ROWS", [](TIdxData& i) {
      i.TableName = "CUSTOMERS", i.Descending = true, i.AddColumn("Name"), i.AddColumn("ROWS");
    });
    Add<TIdxData>(objs_, "IX_UPPER_CODE", [](TIdxData& i) {
      i.TableName = "CUSTOMERS", i.Unique = true, i.Source = " (UPPER(CODE))";
    });
    Add<TExcData>(objs_, "E_NEGATIVE", [](TExcData& e) { e.Message = "Can't be negative"; });
    Add<TGnrData>(objs_, "G_ORDER", kNothing);
    // The view renames AMOUNT to the mixed-case Amount, so a query has to quote the column to
    // reach it.
    Add<TViwData>(objs_, "V_BIG", [](TViwData& v) {
      v.AddField("ID"), v.AddField("Amount");
      v.Source = "SELECT ID, AMOUNT FROM ORDERS WHERE AMOUNT > 100";
    });
    // The input parameter carries a default and a description, and the output is typed by a
    // domain, so the header and the description statement both have something to prove.
    total_ = Add<TPrcData>(objs_, "P_TOTAL", [](TPrcData& p) {
      auto in = std::make_unique<TFldData>(p.Objs());
      in->SetName("CUSTOMER"), in->DataType = TDataType::Integer, in->DefaultText = "0";
      in->Description = "Whose orders";
      p.AddInputParam(std::move(in));
      auto out = std::make_unique<TFldData>(p.Objs());
      out->SetName("TOTAL"), out->DataType = TDataType::Domain, out->DomainName = "D_MONEY";
      p.AddOutputParam(std::move(out));
      p.Source =
          "BEGIN\r\n  SELECT COALESCE(SUM(AMOUNT), 0) FROM ORDERS WHERE CUSTOMER_ID = :CUSTOMER\r\n"
          "  INTO :TOTAL;\r\n  SUSPEND;\r\nEND";
    });
    // The body selects from P_TOTAL, so it compiles only when that procedure exists with its TOTAL
    // output. The pair shows why stubs are needed on creation and why the drop order matters.
    Add<TPrcData>(objs_, "P_CHECK", [](TPrcData& p) {
      p.Source =
          "BEGIN\r\n  IF ((SELECT TOTAL FROM P_TOTAL(1)) < 0) THEN EXCEPTION E_NEGATIVE;\r\nEND";
    });
    // The type number packs time and events. Add one: the lowest bit then means AFTER, and each
    // further pair of bits names an event, 1 for insert, 2 for update and 3 for delete. 17 becomes
    // 18, with the low bit clear and pairs 1 and 2, so BEFORE INSERT OR UPDATE. 114 becomes 115,
    // with the low bit set and pairs 1, 2 and 3, so AFTER all three.
    const struct {
      const char* name;
      const char* table;
      int type;
    } triggers[] = {{"ORDERS_BI", "ORDERS", 1},     {"ORDERS_AI", "ORDERS", 2},
                    {"ORDERS_BIU", "ORDERS", 17},   {"ORDERS_AD", "ORDERS", 6},
                    {"ORDERS_AIUD", "ORDERS", 114}, {"CUSTOMERS_BD", "CUSTOMERS", 5}};
    for (const auto& t : triggers) {
      // Capturing the loop variable by reference is sound because Add calls the function before it
      // returns.
      Add<TTrgData>(objs_, t.name, [&t](TTrgData& trigger) {
        trigger.SetTableName(t.table);
        trigger.TriggerType = t.type;
        trigger.Position = 3;
        trigger.Source = "AS\r\nBEGIN\r\nEND";
      });
    }
    // A database trigger belongs to no table: the name DATABASE marks it and the event is given as
    // text. No type number is set, so the stored 8192 comes from the server's reading of ON
    // CONNECT. Being inactive, it shows 1 as the last part of its row.
    Add<TTrgData>(objs_, "ON_CONNECT", [](TTrgData& t) {
      t.SetTableName("DATABASE"), t.DatabaseEvent = "CONNECT", t.Active = false;
      t.Source = "AS\r\nBEGIN\r\nEND";
    });
    // Nothing else in the model calls this function, so only its declaration and its drop are
    // exercised.
    Add<TUdfData>(objs_, "STRLEN", [](TUdfData& u) {
      auto argument = std::make_unique<TFldData>(u.Objs());
      argument->DataType = TDataType::CString, argument->Length = 32767;
      u.AddArgument(std::move(argument));
      u.ReturnField().DataType = TDataType::Integer, u.ReturnField().ByValue = true;
      u.EntryPoint = "IB_UDF_strlen", u.ModuleName = "ib_udf";
    });
    Add<TRolData>(objs_, "CLERK", kNothing);
    objs_.AddGrant(Grant(objs_, kAllTable, "ORDERS", kGrantOnTable, "CLERK", kGrantRole));
    // This grant and the next merge into one statement, but the server keeps a row for each
    // privilege, hence the two rows ANNA:CUSTOMERS:S and ANNA:CUSTOMERS:U.
    objs_.AddGrant(Grant(objs_, PrivilegeBit(gpSelect), "CUSTOMERS", kGrantOnTable, "ANNA", 8));
    objs_.AddGrant(Grant(objs_, PrivilegeBit(gpUpdate), "CUSTOMERS", kGrantOnTable, "ANNA", 8));
    auto columns = Grant(objs_, PrivilegeBit(gpUpdate), "ORDERS", kGrantOnTable, "ANNA", 8);
    // The column keeps this grant apart from those on whole tables, and the server stores it in
    // the field name of the privilege row.
    columns->GrantColumns = {"AMOUNT"};
    objs_.AddGrant(std::move(columns));
    objs_.AddGrant(Grant(objs_, PrivilegeBit(gpExecute), "P_TOTAL", kGrantOnProcedure, "ORDERS_BIU",
                         kGrantOnTrigger));
    // A membership, so there are no privilege bits. The server records it as privilege M with
    // option 2, although GrantOption is 1 here.
    auto role = Grant(objs_, 0, "CLERK", kGrantRole, "ANNA", 8);
    role->GrantOption = 1;
    objs_.AddGrant(std::move(role));
  }

  // A failing ASSERT leaves only this function, so the caller carries on with its next statement.
  // That is why the tests look at HasFatalFailure after CreateAll. The trace adds the failing SQL
  // to the message.
  void Run(const std::string& sql) {
    SCOPED_TRACE(sql);
    ASSERT_NO_THROW(ExecSql(database_, sql));
  }

  // The member pointer is of the base class, yet each object answers with the text of its own
  // class, as the call is virtual.
  template <class T>
  void RunEach(const TObjList<T>& list, std::string (TDbObj::*text)() const) {
    for (const auto& [key, obj] : list.Items()) Run(((*obj).*text)());
  }

  // Everything the model holds, in the order a generated script has it.
  void CreateAll() {
    // Functions and domains go first, because a table can only name a domain that already exists:
    // CUSTOMERS uses both D_MONEY and d_name.
    RunEach(objs_.UDFs(), &TDbObj::GetCreateDDL);
    RunEach(objs_.Domains(), &TDbObj::GetCreateDDL);
    RunEach(objs_.Tables(), &TDbObj::GetCreateDDL);
    RunEach(objs_.Indices(), &TDbObj::GetCreateDDL);
    // Keys before the foreign keys that reference them, checks last.
    for (TConstraintType type :
         {TConstraintType::PrimaryKey, TConstraintType::Unique, TConstraintType::ForeignKey, TConstraintType::Check}) {
      // The whole list is walked once for each type, so the order within the list cannot put a
      // foreign key ahead of its key. Constraints of a type not named above would be left out.
      for (const auto& [key, constraint] : objs_.Constraints().Items()) {
        if (constraint->ConstraintType() == type) Run(constraint->GetCreateDDL());
      }
    }
    // P_CHECK raises E_NEGATIVE, so the exception has to exist before the procedure bodies are
    // compiled.
    RunEach(objs_.Exceptions(), &TDbObj::GetCreateDDL);
    RunEach(objs_.Generators(), &TDbObj::GetCreateDDL);
    RunEach(objs_.Views(), &TDbObj::GetCreateDDL);
    // Two passes: first every procedure gets its full header with an empty body, then ALTER puts
    // in the real one. Procedures can thus refer to each other in whichever order the list has
    // them.
    for (const auto& [key, procedure] : objs_.Procedures().Items()) Run(procedure->GetStubDDL());
    RunEach(objs_.Procedures(), &TDbObj::GetAlterDDL);
    RunEach(objs_.Triggers(), &TDbObj::GetCreateDDL);
    RunEach(objs_.Roles(), &TDbObj::GetCreateDDL);
    // Grants run last because they name tables, a procedure, a trigger and a role, all of which
    // must exist by then.
    RunEach(objs_.Grants(), &TDbObj::GetCreateDDL);
  }

  // The value is read from a column called V, so each query has to give its result that alias. In
  // a UNION the alias of the first SELECT counts.
  std::vector<std::string> Query(const std::string& sql) { return QueryTexts(database_, sql, "V"); }

  static constexpr std::uint64_t kAllTable = PrivilegeBit(gpInsert) | PrivilegeBit(gpUpdate) |
                                             PrivilegeBit(gpDelete) | PrivilegeBit(gpSelect) |
                                             PrivilegeBit(gpReferences);

  // Members are destroyed in reverse order, so the connection goes away before the temporary
  // database it uses.
  testing::TempDatabase db_{"model"};
  fb::Database database_;
  TObjs objs_;
  // These point to objects owned by objs_ and are set in BuildModel.
  TDmnData* money_ = nullptr;
  TDmnData* name_ = nullptr;
  TTblData* customers_ = nullptr;
  TTblData* orders_ = nullptr;
  TPrcData* total_ = nullptr;
};

TEST_F(ModelOnServer, CreationTextsBuildWhatTheModelHolds) {
  CreateAll();
  // Checking the stored schema makes no sense once a creation statement has failed, so the test
  // ends here.
  if (HasFatalFailure()) return;

  // Trigger types as the server stores them: the event text round-trips.
  EXPECT_EQ(Query("SELECT TRIM(RDB$TRIGGER_NAME) || '=' || RDB$TRIGGER_TYPE || '/' || "
                  "RDB$TRIGGER_SEQUENCE || '/' || COALESCE(RDB$TRIGGER_INACTIVE, 0) AS V "
                  "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                  "ORDER BY RDB$TRIGGER_NAME"),
            (std::vector<std::string>{"CUSTOMERS_BD=5/3/0", "ON_CONNECT=8192/0/1",
                                      "ORDERS_AD=6/3/0", "ORDERS_AI=2/3/0", "ORDERS_AIUD=114/3/0",
                                      "ORDERS_BI=1/3/0", "ORDERS_BIU=17/3/0"}));
  // Merged privileges, a column grant, a role with admin option, execute by a trigger.
  EXPECT_EQ(
      Query("SELECT TRIM(RDB$USER) || ':' || TRIM(RDB$RELATION_NAME) || ':' || "
            "TRIM(RDB$PRIVILEGE) || ':' || COALESCE(TRIM(RDB$FIELD_NAME), '') || ':' || "
            "RDB$GRANT_OPTION AS V FROM RDB$USER_PRIVILEGES "
            "WHERE RDB$USER IN ('ANNA', 'CLERK', 'ORDERS_BIU') ORDER BY 1"),
      (std::vector<std::string>{"ANNA:CLERK:M::2", "ANNA:CUSTOMERS:S::0", "ANNA:CUSTOMERS:U::0",
                                "ANNA:ORDERS:U:AMOUNT:0", "CLERK:ORDERS:D::0", "CLERK:ORDERS:I::0",
                                "CLERK:ORDERS:R::0", "CLERK:ORDERS:S::0", "CLERK:ORDERS:U::0",
                                "ORDERS_BIU:P_TOTAL:X::0"}));
  // Column types, defaults, domains and character sets as written.
  EXPECT_EQ(Query("SELECT TRIM(RF.RDB$FIELD_NAME) || ':' || F.RDB$FIELD_TYPE || ':' || "
                  "COALESCE(F.RDB$CHARACTER_SET_ID, -1) || ':' || "
                  "COALESCE(F.RDB$DIMENSIONS, 0) || ':' || "
                  "COALESCE(F.RDB$SEGMENT_LENGTH, 0) AS V "
                  "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                  "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                  "WHERE RF.RDB$RELATION_NAME = 'CUSTOMERS' ORDER BY RF.RDB$FIELD_POSITION"),
            (std::vector<std::string>{"ID:8:-1:0:0", "Name:37:4:0:0", "NOTE:261:52:0:4096",
                                      "CREATED:35:-1:0:0", "CODE:14:52:0:0", "SCORES:8:-1:1:0",
                                      "ROWS:8:-1:0:0", "TOTAL:16:-1:0:0", "LATIN:37:21:0:0",
                                      "DOUBLE_ID:16:-1:0:0"}));
  // Only ID is given, so CODE and TOTAL show their defaults. The row is also the customer that the
  // next insert refers to.
  Run("INSERT INTO CUSTOMERS (ID) VALUES (1)");
  EXPECT_EQ(Query("SELECT CODE || '|' || TOTAL AS V FROM CUSTOMERS"),
            std::vector<std::string>{"a'b|0.00"});
  Run("INSERT INTO ORDERS (ID, CUSTOMER_ID, AMOUNT) VALUES (10, 1, 150)");
  // A result of 150.00 proves that ALTER replaced the stub, whose body would return a row without
  // computing a total.
  EXPECT_EQ(Query("SELECT TOTAL AS V FROM P_TOTAL(1)"), std::vector<std::string>{"150.00"});
  EXPECT_EQ(Query("SELECT \"Amount\" AS V FROM V_BIG"), std::vector<std::string>{"150.00"});
  // CUSTOMER_ID is omitted and so null, which a foreign key accepts. That leaves the domain's
  // check to refuse the -1.
  EXPECT_ANY_THROW(ExecSql(database_, "INSERT INTO ORDERS (ID, AMOUNT) VALUES (11, -1)"));
  // AMOUNT falls back to the domain's default 0 and passes both checks, so the failure must come
  // from customer 7, who does not exist.
  EXPECT_ANY_THROW(ExecSql(database_, "INSERT INTO ORDERS (ID, CUSTOMER_ID) VALUES (12, 7)"));
}

TEST_F(ModelOnServer, DescriptionStatementsDescribeObjectsColumnsAndParameters) {
  CreateAll();
  if (HasFatalFailure()) return;
  Run(money_->GetDescriptionDDL());
  Run(customers_->GetDescriptionDDL());
  Run(customers_->Fields.Find("DOUBLE_ID")->GetDescriptionDDL());
  Run(total_->InputParams[0].GetDescriptionDDL());
  // Descriptions are stored as blobs, so they are cast to text for the comparison.
  EXPECT_EQ(Query("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(40)) AS V FROM RDB$FIELDS "
                  "WHERE RDB$FIELD_NAME = 'D_MONEY' UNION ALL "
                  "SELECT CAST(RDB$DESCRIPTION AS VARCHAR(40)) FROM RDB$RELATIONS "
                  "WHERE RDB$RELATION_NAME = 'CUSTOMERS' UNION ALL "
                  "SELECT CAST(RDB$DESCRIPTION AS VARCHAR(40)) FROM RDB$RELATION_FIELDS "
                  "WHERE RDB$FIELD_NAME = 'DOUBLE_ID' UNION ALL "
                  "SELECT CAST(RDB$DESCRIPTION AS VARCHAR(40)) FROM RDB$PROCEDURE_PARAMETERS "
                  "WHERE RDB$PARAMETER_NAME = 'CUSTOMER'"),
            (std::vector<std::string>{"Money, never negative", "People who buy", "Twice the 'ID'",
                                      "Whose orders"}));
}

TEST_F(ModelOnServer, DropTextsTakeEverythingAwayAgain) {
  CreateAll();
  if (HasFatalFailure()) return;
  // Revoking comes first, while the role, the procedure and the trigger named in the grants still
  // exist.
  RunEach(objs_.Grants(), &TDbObj::GetDropDDL);
  EXPECT_EQ(Query("SELECT COUNT(*) AS V FROM RDB$USER_PRIVILEGES "
                  "WHERE RDB$USER IN ('ANNA', 'CLERK', 'ORDERS_BIU')"),
            std::vector<std::string>{"0"});
  RunEach(objs_.Triggers(), &TDbObj::GetDropDDL);
  // P_CHECK uses P_TOTAL, and the server refuses to drop a procedure that another one depends on.
  // The two are therefore dropped by hand in this order.
  Run(objs_.FindProcedure("P_CHECK")->GetDropDDL());
  Run(total_->GetDropDDL());
  // The view reads ORDERS and has to be gone before that table can be dropped.
  RunEach(objs_.Views(), &TDbObj::GetDropDDL);
  // Named constraints by name; the unnamed primary key goes with its table.
  for (const auto& [key, constraint] : objs_.Constraints().Items()) {
    // FK_ORDERS_CUSTOMER has to come up in the list before PK_CUSTOMERS, since a key cannot be
    // dropped while a foreign key refers to it. Keep this in mind when adding or renaming
    // constraints.
    if (!constraint->Name().empty()) Run(constraint->GetDropDDL());
  }
  RunEach(objs_.Indices(), &TDbObj::GetDropDDL);
  Run(customers_->Fields.Find("DOUBLE_ID")->GetDropDDL());
  // Possible only now that IX_NAME_ROWS, which covers this column, has been dropped.
  Run(customers_->Fields.Find("ROWS")->GetDropDDL());
  RunEach(objs_.Tables(), &TDbObj::GetDropDDL);
  // Domains can go only after the last column or parameter that uses them, so they follow the
  // procedures and tables.
  RunEach(objs_.Domains(), &TDbObj::GetDropDDL);
  RunEach(objs_.Exceptions(), &TDbObj::GetDropDDL);
  RunEach(objs_.Generators(), &TDbObj::GetDropDDL);
  RunEach(objs_.UDFs(), &TDbObj::GetDropDDL);
  RunEach(objs_.Roles(), &TDbObj::GetDropDDL);
  // The counts are added up, and as none can be negative, a sum of 0 means that every one of them
  // is 0. The relations counted include views.
  EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0) + "
                  "(SELECT COUNT(*) FROM RDB$PROCEDURES) + (SELECT COUNT(*) FROM RDB$ROLES "
                  "WHERE RDB$SYSTEM_FLAG = 0) + (SELECT COUNT(*) FROM RDB$FUNCTIONS "
                  "WHERE RDB$SYSTEM_FLAG = 0) + (SELECT COUNT(*) FROM RDB$GENERATORS "
                  "WHERE RDB$SYSTEM_FLAG = 0) + (SELECT COUNT(*) FROM RDB$EXCEPTIONS "
                  "WHERE RDB$SYSTEM_FLAG = 0) + (SELECT COUNT(*) FROM RDB$FIELDS "
                  "WHERE RDB$FIELD_NAME IN ('D_MONEY', 'd_name')) AS V FROM RDB$DATABASE"),
            std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace vantrel::sqlengine
