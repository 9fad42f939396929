// Text blobs of a query on the system tables, read through the two columns
// that carry a short text in its row and a longer one as a blob.
#include "sqlengine/extract/system_query.h"

#include <gtest/gtest.h>

#include <string>

#include "common/platform/firebird_fixture.h"
#include "platform/firebird/transaction.h"

namespace vantrel::sqlengine {
namespace {

struct TextCase {
  const char* literal;  // UTF-8, as the attachment's UTF8 sends it
  bool null;
  std::string text;
};

// Text blobs kept in UTF-8, as the system tables keep theirs, read through a
// UTF8 attachment with 4 bytes coming in the row: each text comes whole, in
// UTF-8, on either side of the limit.
TEST(SystemQuery, TextColumnsReadEveryUtf8TextWhole) {
  const TextCase cases[] = {
      {"NULL", true, ""},
      {"''", false, ""},
      {"'abcd'", false, "abcd"},
      {"'abcde'", false, "abcde"},
      {"'жж'", false, "жж"},    // 4 bytes
      {"'жжж'", false, "жжж"},  // 6 bytes, 3 characters
      {"' abc  '", false, " abc  "},
  };
  std::string rows;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (!rows.empty()) rows += " UNION ALL ";
    rows += "SELECT " + std::to_string(i) + " AS N, CAST(" + cases[i].literal +
            " AS BLOB SUB_TYPE TEXT CHARACTER SET UTF8) AS T FROM RDB$DATABASE";
  }
  testing::TempDatabase file("texts", "UTF8");
  fb::Database database;
  testing::ConfigureDatabase(database, file.Connection());
  database.DBParams().SetValue("lc_ctype", "UTF8");
  database.Open();
  fb::Transaction transaction(&database);
  transaction.StartTransaction();

  SystemQuery query(database, transaction,
                    "SELECT N, " + SystemQuery::TextColumn("T", "TXT", 4) + " FROM (" + rows + ") ORDER BY N");
  for (const TextCase& expected : cases) {
    SCOPED_TRACE(expected.literal);
    ASSERT_TRUE(query.Next());
    EXPECT_EQ(query.IsNull("TXT"), expected.null);
    EXPECT_EQ(query.Text("TXT"), expected.text);
  }
  EXPECT_FALSE(query.Next());
  transaction.Commit();
}

}  // namespace
}  // namespace vantrel::sqlengine
