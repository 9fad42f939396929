/*
 * Checks TCustomSQLExec without a database: how it keeps, describes and frees statements, counts
 * errors and loads scripts. AddStatement puts one statement on the list, whereas the loading calls
 * end in LoadFromStrings, which the test class overrides to record the lines, so loading adds no
 * statements here. Handlers installed by a test stand in for the owner: they can supply or refuse
 * a statement, receive error texts or provide a script's lines. Failures are looked for in null
 * results, ErrorCount and those handlers.
 */
#include "sqlengine/exec/custom_sql_exec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/support/temp_folder.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::ElementsAreArray;

// The parsing step belongs to a descendant; this one keeps the lines it was
// handed so that loading can be checked on its own.
class LineRecordingExec : public TCustomSQLExec {
 public:
  // Replaces the recorded lines instead of appending, so they always belong to the latest load.
  void LoadFromStrings(const TextLines& Strings) override {
    ++loads;
    lines.assign(Strings.begin(), Strings.end());
  }
  using TCustomSQLExec::SetServerType;

  // Tells a load that delivered no lines from one that never happened; both leave lines empty.
  int loads = 0;
  std::vector<std::string> lines;
};

// Used under StrictMock, where a call without a matching expectation fails the test,
// ProcessMessages included.
class MockHost : public MessageDisplay {
 public:
  MOCK_METHOD(void, ProcessMessages, (), (override));
  MOCK_METHOD(void, ShowErrorMessage, (const std::string&), (override));
};

// Copies the lines into a plain vector, which gtest can compare with the expected list and print.
std::vector<std::string> LinesOf(const TStatement& st) { return {st.Lines.begin(), st.Lines.end()}; }

TEST(CustomSQLExec, AddStatementSplitsTheTextAndPicksTheTerminator) {
  struct Case {
    TServerType server_type;
    std::string sql;
    TStatementKind kind;
    // Empty means that the caller names none, so the default for the server type applies, except
    // for comments.
    std::string terminator;
    // When false, AddStatement must return null and leave the list empty; the two fields below are
    // then not looked at.
    bool added;
    std::vector<std::string> lines;
    std::string expected_terminator;
  };
  // Terminators carry their own line breaks: for MSSQL an empty one becomes GO on a line by
  // itself, while a given "^" is kept as it is. The procedure text mixes CRLF, LF and CR and must
  // still give four lines. "A\r\n\r\nB\r\n" gives "A", "" and "B": an inner empty line counts, the
  // break at the end adds none.
  const Case cases[] = {
      {TServerType::InterBase,
       "CREATE TABLE T (A INTEGER)",
       TStatementKind::DDL,
       "",
       true,
       {"CREATE TABLE T (A INTEGER)"},
       ";\r\n"},
      {TServerType::None, "DELETE FROM T", TStatementKind::Delete, "", true, {"DELETE FROM T"}, ";\r\n"},
      {TServerType::ASA, "DROP TABLE T", TStatementKind::DDL, "", true, {"DROP TABLE T"}, "\r\ngo\r\n"},
      {TServerType::ASE, "DROP TABLE T", TStatementKind::DDL, "", true, {"DROP TABLE T"}, "\r\ngo\r\n"},
      {TServerType::MSSQL, "DROP TABLE T", TStatementKind::DDL, "", true, {"DROP TABLE T"}, "\r\nGO\r\n"},
      {TServerType::Oracle, "DROP TABLE T", TStatementKind::DDL, "", true, {"DROP TABLE T"}, ";\r\n"},
      {TServerType::InterBase,
       "CREATE PROCEDURE P AS\r\nBEGIN\nEXIT;\rEND",
       TStatementKind::ProcedureBody,
       "^",
       true,
       {"CREATE PROCEDURE P AS", "BEGIN", "EXIT;", "END"},
       "^"},
      {TServerType::InterBase, "A\r\n\r\nB\r\n", TStatementKind::DDL, "", true, {"A", "", "B"}, ";\r\n"},
      // A comment may be empty and never gets a default terminator.
      {TServerType::InterBase, "", TStatementKind::Comment, "", true, {}, ""},
      {TServerType::MSSQL, "/* note */", TStatementKind::Comment, "", true, {"/* note */"}, ""},
      {TServerType::InterBase, "/* note */", TStatementKind::Comment, "--", true, {"/* note */"}, "--"},
      {TServerType::InterBase, "", TStatementKind::DDL, "", false, {}, ""},
      {TServerType::InterBase, "", TStatementKind::Insert, ";", false, {}, ""},
  };
  for (const Case& c : cases) {
    // The enums are cast to int so that they can be put into the trace text.
    SCOPED_TRACE(c.sql + " kind " + std::to_string(static_cast<int>(c.kind)) + " server " +
                 std::to_string(static_cast<int>(c.server_type)));
    LineRecordingExec exec;
    // Set before adding, as the default terminator depends on it.
    exec.SetServerType(c.server_type);
    TStatement* st = exec.AddStatement(c.sql, c.kind, "T", TStatementObjType::Table, TStatementOperation::Create,
                                       "OWNER", c.terminator);
    // The checks after this block dereference st, so a refused statement has to leave the loop
    // body here.
    if (!c.added) {
      EXPECT_EQ(st, nullptr);
      EXPECT_EQ(exec.StatementCount(), 0);
      continue;
    }
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(exec.StatementCount(), 1);
    // The returned pointer is the stored statement itself, not a copy, so callers may go on
    // filling it in but must not delete it.
    EXPECT_EQ(exec.Statement(0), st);
    EXPECT_EQ(st->Owner, &exec);
    EXPECT_EQ(LinesOf(*st), c.lines);
    EXPECT_EQ(st->LineCount, static_cast<int>(c.lines.size()));
    EXPECT_EQ(st->Terminator, c.expected_terminator);
    EXPECT_EQ(st->Kind, c.kind);
    EXPECT_EQ(st->ObjName, "T");
    EXPECT_EQ(st->ObjType, TStatementObjType::Table);
    EXPECT_EQ(st->Operation, TStatementOperation::Create);
    EXPECT_EQ(st->ParentName, "OWNER");
    EXPECT_FALSE(st->Done);
  }
}

// A statement class of the owner's, so that who frees it can be seen.
class TrackedStatement : public TStatement {
 public:
  // Counts itself in through a reference, so the counter has to outlive the statement. In the test
  // below, every tracked statement is gone before the test ends.
  TrackedStatement(TCustomSQLExec* owner, int& alive) : TStatement(owner), alive_(alive) { ++alive_; }
  // Runs even when the object is deleted through a TStatement pointer, since the base destructor
  // is virtual; the count would otherwise stay too high.
  ~TrackedStatement() override { --alive_; }

 private:
  int& alive_;
};

TEST(CustomSQLExec, TheOwnerSuppliesAndVetsStatements) {
  LineRecordingExec exec;
  int alive = 0;
  // The handler gets an empty pointer and hands over a statement by filling it, which passes
  // ownership to the executor.
  exec.OnStatementCreate = [&alive](TCustomSQLExec& sender, std::unique_ptr<TStatement>& statement) {
    EXPECT_EQ(statement, nullptr);
    statement = std::make_unique<TrackedStatement>(&sender, alive);
  };
  std::vector<std::string> offered;
  // The answer arrives as true, so a handler that does nothing accepts. ObjName is already filled
  // in by then, which lets the decision depend on it.
  exec.OnStatementAdd = [&offered](TStatement& st, bool& accept) {
    EXPECT_TRUE(accept);
    offered.push_back(st.ObjName);
    accept = st.ObjName != "REJECTED";
  };

  TStatement* kept = exec.AddStatement("CREATE TABLE A (X INTEGER)", TStatementKind::DDL, "A", TStatementObjType::Table,
                                       TStatementOperation::Create, "", "");
  // The cast succeeds only if the handler's own object was kept, not a plain statement made from
  // it.
  EXPECT_NE(dynamic_cast<TrackedStatement*>(kept), nullptr);
  EXPECT_EQ(exec.AddStatement("CREATE TABLE B (X INTEGER)", TStatementKind::DDL, "REJECTED", TStatementObjType::Table,
                              TStatementOperation::Create, "", ""),
            nullptr);
  EXPECT_EQ(exec.StatementCount(), 1);
  EXPECT_EQ(alive, 1);  // the rejected one is already gone
  // Both names are listed: a statement is built and offered first, and only then dropped if
  // refused.
  EXPECT_EQ(offered, (std::vector<std::string>{"A", "REJECTED"}));

  // Without a statement from the handler the executor makes a plain one.
  exec.OnStatementCreate = [](TCustomSQLExec&, std::unique_ptr<TStatement>&) {};
  // Has the same object name as the statement already kept; a repeated name is no reason to refuse
  // it.
  TStatement* plain = exec.AddStatement("DROP TABLE A", TStatementKind::DDL, "A", TStatementObjType::Table,
                                        TStatementOperation::Drop, "", "");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<TrackedStatement*>(plain), nullptr);

  // Removes the tracked statement, which brings alive from 1 to 0, and the plain one moves from
  // index 1 to 0.
  exec.DeleteStatement(0);
  EXPECT_EQ(alive, 0);
  ASSERT_EQ(exec.StatementCount(), 1);
  EXPECT_EQ(exec.Statement(0), plain);
  exec.DeleteStatement(5);  // out of range: nothing happens
  exec.ClearScript();
  EXPECT_EQ(exec.StatementCount(), 0);
}

TEST(CustomSQLExec, StatementCallbackAddsWithTheDefaultTerminator) {
  LineRecordingExec exec;
  exec.SetServerType(TServerType::MSSQL);
  TStatementCallback callback = exec.StatementCallback();
  // The callback takes no terminator, so the server's default is used. The executor is passed as
  // the first argument.
  TStatement* st = callback(exec, "UPDATE T SET A = 1", TStatementKind::Update, "T", TStatementObjType::Table,
                            TStatementOperation::Update, "");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(exec.Statement(0), st);
  EXPECT_EQ(st->Terminator, "\r\nGO\r\n");
  // Empty text is refused for an update, just as when AddStatement is called directly.
  EXPECT_EQ(callback(exec, "", TStatementKind::Update, "T", TStatementObjType::Table, TStatementOperation::Update, ""),
            nullptr);
}

TEST(CustomSQLExec, StatementDescription) {
  struct Case {
    TStatementObjType obj_type;
    TStatementOperation operation;
    std::string name;
    std::string parent;
    // Matters only when there is neither a name nor a suffix to show: then its first line is the
    // description.
    std::string sql;
    std::string expected;
  };
  // The usual form is "name: operation". For a field it is "parent (name): alter", so column C of
  // table T reads "T (C): alter" even when the column is being dropped.
  const Case cases[] = {
      {TStatementObjType::Table, TStatementOperation::Create, "CUSTOMERS", "", "CREATE TABLE CUSTOMERS (ID INTEGER)",
       "CUSTOMERS: create"},
      {TStatementObjType::Procedure, TStatementOperation::Alter, "P", "", "ALTER PROCEDURE P", "P: alter"},
      {TStatementObjType::Index, TStatementOperation::Drop, "IX", "", "DROP INDEX IX", "IX: drop"},
      {TStatementObjType::Procedure, TStatementOperation::EmptyBody, "P", "", "x", "P: empty body"},
      {TStatementObjType::Procedure, TStatementOperation::RestoreBody, "P", "", "x", "P: restore body"},
      {TStatementObjType::Procedure, TStatementOperation::CreateEmpty, "P", "", "x", "P: create empty"},
      {TStatementObjType::Procedure, TStatementOperation::EmptyBeforeDrop, "P", "", "x", "P: empty before drop"},
      {TStatementObjType::Table, TStatementOperation::Description, "T", "", "DESCRIBE TABLE T 'x'", "T: description"},
      {TStatementObjType::Table, TStatementOperation::Insert, "T", "", "INSERT INTO T VALUES (1)", "T: insert"},
      {TStatementObjType::Table, TStatementOperation::Update, "T", "", "UPDATE T SET A = 1", "T: update"},
      {TStatementObjType::Table, TStatementOperation::Delete, "T", "", "DELETE FROM T", "T: delete"},
      // Operations without a suffix show the name alone, or the first line.
      {TStatementObjType::None, TStatementOperation::SetOption, "WIN1251", "", "SET NAMES WIN1251", "WIN1251"},
      {TStatementObjType::None, TStatementOperation::SetOption, "", "", "SET SQL DIALECT 3\r\n-- two lines",
       "SET SQL DIALECT 3"},
      {TStatementObjType::None, TStatementOperation::Commit, "", "", "COMMIT WORK;", "COMMIT WORK;"},
      {TStatementObjType::None, TStatementOperation::None, "", "", "", ""},
      // A column statement is an alteration of its table, whatever it does.
      {TStatementObjType::Field, TStatementOperation::Create, "C", "T", "ALTER TABLE T ADD C INTEGER", "T (C): alter"},
      {TStatementObjType::Field, TStatementOperation::Alter, "C", "T", "ALTER TABLE T ALTER C TYPE BIGINT",
       "T (C): alter"},
      {TStatementObjType::Field, TStatementOperation::Drop, "C", "T", "ALTER TABLE T DROP C", "T (C): alter"},
  };
  LineRecordingExec exec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Built directly with exec as its owner but not added to the list, because the description
    // needs only the statement's own fields.
    TStatement st(&exec);
    st.SetText(c.sql);
    st.ObjType = c.obj_type;
    st.Operation = c.operation;
    st.ObjName = c.name;
    st.ParentName = c.parent;
    EXPECT_EQ(StatementDescription(st), c.expected);
  }
}

TEST(CustomSQLExec, ErrorsAreCountedWithOrWithoutAHandler) {
  LineRecordingExec exec;
  exec.Name = "IBSQLExec";
  ::testing::StrictMock<MockHost> host;
  exec.Messages.SetHost(&host);

  // The expectation must be in place before the call. With no handler set, the text has to reach
  // the host exactly once.
  EXPECT_CALL(host, ShowErrorMessage("nobody listens"));
  exec.DoErrorMessage("nobody listens");
  EXPECT_EQ(exec.ErrorCount(), 1);

  std::vector<std::string> received;
  // From here on the handler takes the place of the host: the strict mock would fail the test if
  // "first" or "second" were shown there as well.
  exec.OnErrorMessage = [&](TObject& sender, const std::string& text) {
    EXPECT_EQ(&sender, &exec);
    received.push_back(text);
  };
  exec.DoErrorMessage("first");
  exec.DoErrorMessage("second");
  EXPECT_EQ(received, (std::vector<std::string>{"first", "second"}));
  // One message shown by the host plus two passed to the handler: the count does not depend on who
  // receives them.
  EXPECT_EQ(exec.ErrorCount(), 3);

  // Only a run starts the count again; the base run does nothing else.
  EXPECT_TRUE(exec.Execute());
  EXPECT_EQ(exec.ErrorCount(), 0);
}

TEST(CustomSQLExec, LoadFromStreamHandsOverTheRestOfTheStream) {
  struct Case {
    std::string bytes;
    // Byte offset at which reading starts; anything before it must not show up in the lines.
    std::size_t position;
    std::vector<std::string> lines;
  };
  // "skip me" and its CRLF take 7 + 2 = 9 bytes, so position 9 starts at "keep me". "at the end"
  // is 10 bytes long, so position 10 leaves nothing to read, and no lines are expected instead of
  // one empty line.
  const Case cases[] = {
      {"SET SQL DIALECT 3;\r\nCOMMIT;\r\n", 0, {"SET SQL DIALECT 3;", "COMMIT;"}},
      {"a\rb\nc\r\nd", 0, {"a", "b", "c", "d"}},
      {"a\n\nb\n", 0, {"a", "", "b"}},
      {"skip me\r\nkeep me", 9, {"keep me"}},
      {"at the end", 10, {}},
      {"", 0, {}},
      {"\xC0\xE1\xE2 \x1A;", 0, {"\xC0\xE1\xE2 \x1A;"}},  // bytes are never re-encoded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    LineRecordingExec exec;
    // Raised before loading so that the count of 1 checked afterwards shows that a load does not
    // reset it.
    exec.DoErrorMessage("earlier");  // no host: nothing shown, still counted
    MemoryStream stream;
    stream.Write(c.bytes);
    // Seeks after writing, so that the load starts at the case's position whatever position the
    // write left behind.
    stream.Seek(c.position);
    exec.LoadFromStream(&stream);
    EXPECT_EQ(exec.loads, 1);
    EXPECT_EQ(exec.lines, c.lines);
    // The position counts from the start of the stream, so the full size is expected even when
    // reading began in the middle.
    EXPECT_EQ(stream.Position(), c.bytes.size());
    EXPECT_EQ(exec.ScriptFileName(), "");
    EXPECT_EQ(exec.ErrorCount(), 1);
  }
  LineRecordingExec exec;
  // A null stream acts like an empty one: LoadFromStrings is still called once, with no lines.
  exec.LoadFromStream(nullptr);
  EXPECT_EQ(exec.loads, 1);
  EXPECT_TRUE(exec.lines.empty());
}

TEST(CustomSQLExec, LoadFromFileReadsTheFileOrReportsItMissing) {
  testing::TempFolder folder;
  const std::string script = (folder / "update.sql").string();
  testing::WriteFileBytes(script, "CREATE TABLE T (A INTEGER);\r\nCOMMIT;\r\n");

  LineRecordingExec exec;
  std::vector<std::string> errors;
  exec.OnErrorMessage = [&](TObject&, const std::string& text) { errors.push_back(text); };
  // Gives the list one entry, so that the failed load below can be seen to leave it in place.
  exec.AddStatement("DROP TABLE OLD", TStatementKind::DDL, "OLD", TStatementObjType::Table, TStatementOperation::Drop,
                    "", "");

  exec.LoadFromFile(script);
  EXPECT_EQ(exec.ScriptFileName(), script);
  EXPECT_THAT(exec.lines, ElementsAreArray({"CREATE TABLE T (A INTEGER);", "COMMIT;"}));

  const std::string missing = (folder / "missing.sql").string();
  exec.LoadFromFile(missing);
  EXPECT_EQ(errors, (std::vector<std::string>{"File not found: " + missing}));
  EXPECT_EQ(exec.ErrorCount(), 1);
  // The name of the script loaded before must not survive the failure, although its lines and
  // statements stay.
  EXPECT_EQ(exec.ScriptFileName(), "");
  EXPECT_EQ(exec.loads, 1);
  EXPECT_EQ(exec.StatementCount(), 1);  // the list is left as it was

  // A folder is no script: reported, not parsed.
  exec.LoadFromFile(folder.path().string());
  // The count goes from 1 to 2, one for each failed load, while loads stays at the 1 from the good
  // file.
  EXPECT_EQ(exec.ErrorCount(), 2);
  EXPECT_EQ(exec.loads, 1);
}

TEST(CustomSQLExec, LoadScriptHandlerSuppliesTheLines) {
  for (const bool loaded : {true, false}) {
    SCOPED_TRACE(loaded);
    LineRecordingExec exec;
    std::string asked;
    // Script and answer are both passed by reference, and the script comes in empty for the
    // handler to fill.
    exec.OnLoadScript = [&](TCustomSQLExec& sender, const std::string& file_name, TextLines& script,
                            bool& answer) {
      EXPECT_EQ(&sender, &exec);
      EXPECT_TRUE(script.empty());
      asked = file_name;
      // One string with a single LF, which TextLines splits into the two lines expected below.
      script = TextLines("SELECT 1 FROM RDB$DATABASE;\nCOMMIT;");
      answer = loaded;
    };
    // No such file is created, and still no error is counted: with a handler installed, a file
    // missing from disk is not reported.
    exec.LoadFromFile("not/on/disk.sql");
    EXPECT_EQ(asked, "not/on/disk.sql");
    EXPECT_EQ(exec.ScriptFileName(), "not/on/disk.sql");
    // Whatever the handler answers, its lines are parsed.
    EXPECT_THAT(exec.lines, ElementsAreArray({"SELECT 1 FROM RDB$DATABASE;", "COMMIT;"}));
    EXPECT_EQ(exec.ErrorCount(), 0);
  }
}

}  // namespace
}  // namespace vantrel::sqlengine
