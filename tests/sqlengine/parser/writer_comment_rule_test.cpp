// What the writers make of texts taken from a source reads back: a default,
// check, computed expression, parameter default, view query or body that ends
// in a line comment (as the server stores "DEFAULT 0 -- note") never swallows
// the comma, parenthesis, clause or terminator the writer puts after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ib_parser_fixture.h"
#include "sqlengine/model/alter_ddl.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::IsEmpty;

// The field is built against objs, which must outlive it; the caller owns the result until it
// hands it to AddField or AddInputParam.
std::unique_ptr<TFldData> Field(TObjs& objs, const char* name, TDataType type) {
  auto field = std::make_unique<TFldData>(&objs);
  field->SetName(name);
  field->DataType = type;
  return field;
}

// A table T (A INTEGER, B INTEGER) whose column A `set` changes.
std::unique_ptr<TTblData> TableT(TObjs& objs, const std::function<void(TFldData&)>& set) {
  // B is added after A on purpose: the writer then has to put a comma and a second column behind
  // the text set on A. If a line comment swallowed them, B would be missing from the table read
  // back.
  auto table = std::make_unique<TTblData>(&objs);
  table->SetName("T");
  set(*table->AddField(Field(objs, "A", TDataType::Integer)));
  table->AddField(Field(objs, "B", TDataType::Integer));
  return table;
}

// An empty check means that reading the statement back as one statement without messages is proof
// enough.
struct RuleCase {
  const char* label;
  // The statement a writer makes of the model, which holds the source text.
  std::function<std::string(TObjs&)> write;
  // What the model read back from that statement must hold.
  std::function<void(const TObjs&)> check;
};

TEST(WriterCommentRule, EveryTextFromASourceReadsBack) {
  const RuleCase cases[] = {
      {"a column default before the next column",
       [](TObjs& objs) { return TableT(objs, [](TFldData& a) { a.DefaultText = "0 -- note"; })->GetCreateDDL(); },
       [](const TObjs& objs) { EXPECT_NE(objs.FindTableField("T", "B"), nullptr); }},
      {"a computed column before the next column",
       [](TObjs& objs) { return TableT(objs, [](TFldData& a) { a.Source = "(B + 1) -- twice"; })->GetCreateDDL(); },
       [](const TObjs& objs) { EXPECT_NE(objs.FindTableField("T", "B"), nullptr); }},
      {"a domain's default before NOT NULL, its check before COLLATE",
       [](TObjs& objs) {
         // Two texts end in comments here, and each has a clause behind it: NOT NULL follows the
         // default, COLLATE follows the check. The bytes above 0x7F put single-byte national text
         // into both the literal and the comments.
         TDmnData domain(&objs);
         domain.SetName("D_NOTE");
         TFldData& base = domain.BaseField();
         base.DataType = TDataType::Varchar;
         base.Length = 10;
         base.CharSet = "WIN1251";
         base.DefaultText = "'\xE0' -- \xEF\xF0\xE8\xEC\xE5\xF0";
         base.Nullable = false;
         base.CheckText = " (VALUE > '') -- \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0";
         base.Collation = "PXW_CYRL";
         return domain.GetCreateDDL();
       },
       [](const TObjs& objs) {
         const TDmnData* domain = objs.FindDomain("D_NOTE");
         ASSERT_NE(domain, nullptr);
         // Each value comes from a clause written after a comment, so it survives only if that
         // clause stayed outside the comment.
         EXPECT_FALSE(domain->BaseField().Nullable);
         EXPECT_EQ(domain->BaseField().Collation, "PXW_CYRL");
       }},
      {"a domain's check added later",
       [](TObjs& objs) {
         TDmnData domain(&objs);
         domain.SetName("D");
         // The check ends the statement, so what its comment could swallow is the terminator.
         domain.BaseField().CheckText = " (VALUE > 0) -- positive";
         return domain.GetAddCheckDDL();
       },
       {}},
      {"a parameter default before the next parameter and the parenthesis",
       [](TObjs& objs) {
         TPrcData procedure(&objs);
         procedure.SetName("P");
         // Three different things follow the comments: a comma after the default of X, the closing
         // parenthesis after that of Y, and the terminator after the body.
         procedure.AddInputParam(Field(objs, "X", TDataType::Integer))->DefaultText = "5 -- five";
         procedure.AddInputParam(Field(objs, "Y", TDataType::Integer))->DefaultText = "6 -- six";
         procedure.Source = "BEGIN END -- tail";
         return procedure.GetCreateDDL();
       },
       [](const TObjs& objs) {
         ASSERT_NE(objs.FindProcedure("P"), nullptr);
         // Had the comma been lost in the comment, Y would not be read as a parameter of its own.
         EXPECT_EQ(objs.FindProcedure("P")->InputParams.Count(), 2);
       }},
      {"a check constraint",
       [](TObjs& objs) {
         TCtrData check(&objs);
         check.SetName("T_CK");
         check.SetTableName("T");
         check.SetConstraintType(TConstraintType::Check);
         // The text starts with a blank and carries its own parentheses, as the domain check and
         // the index expression do.
         check.Source = " (A > 0) -- positive";
         return check.GetCreateDDL();
       },
       {}},
      {"a computed index",
       [](TObjs& objs) {
         TIdxData index(&objs);
         index.SetName("T_I");
         index.TableName = "T";
         index.Source = " (A + 1) -- next";
         return index.GetCreateDDL();
       },
       [](const TObjs& objs) { EXPECT_NE(objs.FindIndex("T_I"), nullptr); }},
      {"a view query",
       [](TObjs& objs) {
         TViwData view(&objs);
         view.SetName("V");
         view.Source = "SELECT A FROM T -- all of them";
         return view.GetCreateDDL();
       },
       [](const TObjs& objs) { EXPECT_NE(objs.FindView("V"), nullptr); }},
      {"a computed column altered",
       [](TObjs& objs) {
         // Both tables must stay alive until ColumnAlterDDL returns, since it is given fields that
         // belong to them.
         const auto was = TableT(objs, [](TFldData& a) { a.Source = "(B)"; });
         const auto now = TableT(objs, [](TFldData& a) { a.Source = "(B * 2) -- twice"; });
         const std::vector<std::string> ddl = ColumnAlterDDL(*now, was->Fields[0], now->Fields[0]);
         // Calling front() on an empty vector is undefined, so no difference gives an empty text
         // instead. Only the first statement is read back.
         return ddl.empty() ? std::string() : ddl.front();
       },
       {}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text;
    {
      // The model that writes lives only in this block. What the checks see afterwards can come
      // from nothing but the statement text. The version and dialect are set before the writer
      // runs, and the version matches the one the script is parsed with.
      TObjs objs;
      objs.IBServerOptions.SQLServerVersion = st_FireBird_3x;
      objs.IBServerOptions.SQLDialect = 3;
      text = c.write(objs);
    }
    // Written as every writer ends a statement, then read back as a script.
    const auto parsed = ParseScript("SET TERM ^;\r\n" + TerminatedText(text, "^"), st_FireBird_3x);
    EXPECT_THAT(parsed->Messages(), IsEmpty()) << text;
    // SET TERM is not counted, so the expected count is the one statement written. Fewer or more
    // would mean that the text ran past its terminator or broke apart.
    EXPECT_EQ(parsed->exec.StatementCount(), 1) << text;
    // A std::function made from {} is empty, and calling it would throw std::bad_function_call.
    if (c.check) c.check(parsed->objs);
  }
}

}  // namespace
}  // namespace vantrel::sqlengine
