#include "sqlengine/compare/schema_compare.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/script/statement.h"
#include "sqlengine/script/statement_sink.h"

namespace vantrel::sqlengine {
namespace {

// Keeps what the comparison hands over, one line per statement: its operation
// and object type, its name (with its parent's), and its text with CR LF
// shown as " | ".
class RecordingSink : public TStatementSink {
 public:
  std::vector<std::string> lines;

  TStatement* AddStatement(const std::string& SQL, TStatementKind Kind, const std::string& Name,
                           TStatementObjType ObjType, TStatementOperation Operation, const std::string& ParentName,
                           const std::string& /*Terminator*/) override {
    std::string text = SQL;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
      text.replace(at, 2, " | ");
    }
    const std::string name = ParentName.empty() ? Name : ParentName + "." + Name;
    lines.push_back(std::to_string(static_cast<int>(Kind)) + "/" + std::to_string(static_cast<int>(ObjType)) + "/" +
                    std::to_string(static_cast<int>(Operation)) + " " + name + ": " + text);
    statements_.push_back(std::make_unique<TStatement>(nullptr));
    return statements_.back().get();
  }
  TStatement* AddComment(const std::string& Text) override {
    lines.push_back("comment: " + Text);
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<TStatement>> statements_;
};

// A model of `script` in dialect 3, as the script tool reads one.
void Parse(const std::string& script, TObjs& objs) {
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = st_FireBird_3x;
  std::vector<std::string> errors;
  parser.OnErrorMessage = [&errors](TObject&, const std::string& text) { errors.push_back(text); };
  parser.ParseText("SET SQL DIALECT 3;\n" + script, &objs);
  ASSERT_TRUE(errors.empty()) << errors.front() << "\n" << script;
}

std::vector<std::string> Compare(const std::string& old_script, const std::string& new_script, bool allow_drop) {
  TObjs target;
  TObjs source;
  Parse(old_script, target);
  Parse(new_script, source);
  RecordingSink sink;
  CompareModels(source, target, sink, TSchemaCompareOptions{allow_drop});
  return sink.lines;
}

// Each statement is "kind/object type/operation name: text", by the codes of
// statement_codes.h: kinds DDL 6, ProcedureBody 8; object types Table 1,
// Procedure 2, Exception 5, Domain 7, View 8, Field 11, PrimaryKey 15,
// ForeignKey 16; operations Create 1, Alter 2, Drop 3, EmptyBody 4,
// RestoreBody 5.
struct ComparePair {
  const char* what;
  std::string old_script;
  std::string new_script;
  bool allow_drop;
  std::vector<std::string> statements;
};

const std::string kCustomers = "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20));\n";

const ComparePair kPairs[] = {
    {"the same schema", kCustomers, kCustomers, false, {}},
    {"a new table", "", kCustomers, false,
     {"6/1/1 CUSTOMERS: CREATE TABLE CUSTOMERS(ID INTEGER NOT NULL, | NAME VARCHAR(20))"}},
    {"a widened column is altered in place", kCustomers,
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(40));\n", false,
     {"6/11/2 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ALTER NAME TYPE VARCHAR(40)"}},
    {"a narrowed column is dropped and added again", kCustomers,
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(10));\n", false,
     {"6/11/3 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS DROP NAME",
      "6/11/1 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ADD NAME VARCHAR(10)"}},
    {"a view over a changing column goes and comes back",
     kCustomers + "CREATE VIEW CUSTOMER_NAMES AS SELECT NAME FROM CUSTOMERS;\n",
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(10));\n"
     "CREATE VIEW CUSTOMER_NAMES AS SELECT NAME FROM CUSTOMERS;\n",
     false,
     {"6/8/3 CUSTOMER_NAMES: DROP VIEW CUSTOMER_NAMES", "6/11/3 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS DROP NAME",
      "6/11/1 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ADD NAME VARCHAR(10)",
      "6/8/1 CUSTOMER_NAMES: CREATE VIEW CUSTOMER_NAMES |  AS  | SELECT NAME FROM CUSTOMERS"}},
    {"a domain's default", "CREATE DOMAIN MONEY AS NUMERIC(15, 2);\n",
     "CREATE DOMAIN MONEY AS NUMERIC(15, 2) DEFAULT 0;\n", false,
     {"6/7/2 MONEY: ALTER DOMAIN MONEY SET DEFAULT 0"}},
    {"an exception's message", "CREATE EXCEPTION E_NONE 'None';\n", "CREATE EXCEPTION E_NONE 'Nothing';\n", false,
     {"6/5/2 E_NONE: ALTER EXCEPTION E_NONE 'Nothing'"}},
    {"a procedure's body",
     "SET TERM ^;\nCREATE PROCEDURE ONE RETURNS (R INTEGER) AS BEGIN R = 1; SUSPEND; END^\nSET TERM ;^\n",
     "SET TERM ^;\nCREATE PROCEDURE ONE RETURNS (R INTEGER) AS BEGIN R = 2; SUSPEND; END^\nSET TERM ;^\n", false,
     {"8/2/5 ONE: ALTER PROCEDURE ONE RETURNS(R INTEGER) |  AS | BEGIN R = 2; SUSPEND; END"}},
    {"a procedure that uses a changing table is emptied first and restored last",
     kCustomers +
         "SET TERM ^;\nCREATE PROCEDURE N RETURNS (C INTEGER) AS BEGIN SELECT COUNT(*) FROM CUSTOMERS INTO :C; "
         "SUSPEND; END^\nSET TERM ;^\n",
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(10));\n"
     "SET TERM ^;\nCREATE PROCEDURE N RETURNS (C INTEGER) AS BEGIN SELECT COUNT(*) FROM CUSTOMERS INTO :C; "
     "SUSPEND; END^\nSET TERM ;^\n",
     false,
     {"8/2/4 N: ALTER PROCEDURE N RETURNS(C INTEGER) |  AS |  BEGIN SUSPEND; END",
      "6/11/3 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS DROP NAME",
      "6/11/1 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ADD NAME VARCHAR(10)",
      "8/2/5 N: ALTER PROCEDURE N RETURNS(C INTEGER) |  AS | BEGIN SELECT COUNT(*) FROM CUSTOMERS INTO :C; SUSPEND; "
      "END"}},
    {"a table no longer defined is kept", kCustomers, "", false,
     {"comment: /* Table CUSTOMERS is no longer defined; kept with its data */"}},
    {"a table no longer defined is dropped when allowed", kCustomers, "", true, {"6/1/3 CUSTOMERS: DROP TABLE CUSTOMERS"}},
    {"a foreign key goes before the key it references",
     kCustomers + "ALTER TABLE CUSTOMERS ADD CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID);\n"
                  "CREATE TABLE ORDERS (ID INTEGER, CUSTOMER_ID INTEGER);\n"
                  "ALTER TABLE ORDERS ADD CONSTRAINT FK_CUSTOMER FOREIGN KEY (CUSTOMER_ID) REFERENCES CUSTOMERS (ID);\n",
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20));\n"
     "ALTER TABLE CUSTOMERS ADD CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID, NAME);\n"
     "CREATE TABLE ORDERS (ID INTEGER, CUSTOMER_ID INTEGER);\n",
     false,
     {"6/16/3 FK_CUSTOMER: ALTER TABLE ORDERS DROP CONSTRAINT FK_CUSTOMER",
      "6/15/3 PK_CUSTOMERS: ALTER TABLE CUSTOMERS DROP CONSTRAINT PK_CUSTOMERS",
      "6/15/1 PK_CUSTOMERS: ALTER TABLE CUSTOMERS ADD CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID, NAME)"}},
};

TEST(CompareModels, WritesTheStatementsThatTurnOldIntoNew) {
  for (const ComparePair& pair : kPairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_EQ(Compare(pair.old_script, pair.new_script, pair.allow_drop), pair.statements);
  }
}

}  // namespace
}  // namespace vantrel::sqlengine
