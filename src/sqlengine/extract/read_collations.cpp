// Collations the database's users declared, and the default collations
// they chose for character sets.
#include "sqlengine/extract/schema_script.h"

namespace vantrel::sqlengine {
namespace {

// RDB$COLLATION_ATTRIBUTES bits.
constexpr std::int64_t kPadSpace = 1;
constexpr std::int64_t kCaseInsensitive = 2;
constexpr std::int64_t kAccentInsensitive = 4;

}  // namespace

void WriteCollations(SchemaScript& script) {
  SystemQuery rows = script.Query(
      "SELECT CO.RDB$COLLATION_NAME AS NAME, CS.RDB$CHARACTER_SET_NAME AS CSNAME, "
      "CO.RDB$BASE_COLLATION_NAME AS BASE, CO.RDB$COLLATION_ATTRIBUTES AS ATTR, " +
      ClauseColumn("CO.RDB$SPECIFIC_ATTRIBUTES", "LOCALE_ATTR") + " FROM RDB$COLLATIONS CO JOIN RDB$CHARACTER_SETS CS "
      "ON CS.RDB$CHARACTER_SET_ID = CO.RDB$CHARACTER_SET_ID WHERE COALESCE(CO.RDB$SYSTEM_FLAG, 0) = 0 "
      "ORDER BY CO.RDB$COLLATION_ID");
  while (rows.Next()) {
    // As the server's own tool writes them, so that a script holding that
    // tool's extract declares the same collation.
    std::string text = "CREATE COLLATION " + script.Quote(rows.Name("NAME")) + " FOR " + rows.Name("CSNAME") +
                       " FROM EXTERNAL (" + SchemaScript::Literal(rows.Name("BASE")) + ")";
    const std::int64_t attributes = rows.IsNull("ATTR") ? 0 : rows.Int("ATTR");
    if (attributes & kPadSpace) text += " PAD SPACE";
    if (attributes & kCaseInsensitive) text += " CASE INSENSITIVE";
    if (attributes & kAccentInsensitive) text += " ACCENT INSENSITIVE";
    if (!rows.IsNull("LOCALE_ATTR")) text += ' ' + SchemaScript::Literal(rows.Text("LOCALE_ATTR"));
    script.Statement(text);
  }
  // After the collations: a set's default may be one of them.
  SystemQuery defaults = script.Query(
      "SELECT RDB$CHARACTER_SET_NAME AS CSNAME, RDB$DEFAULT_COLLATE_NAME AS COLLNAME FROM RDB$CHARACTER_SETS "
      "WHERE RDB$DEFAULT_COLLATE_NAME <> RDB$CHARACTER_SET_NAME ORDER BY RDB$CHARACTER_SET_ID");
  while (defaults.Next()) {
    script.Statement("ALTER CHARACTER SET " + defaults.Name("CSNAME") + " SET DEFAULT COLLATION " +
                     script.Quote(defaults.Name("COLLNAME")));
  }
}

}  // namespace vantrel::sqlengine
