/*
 * Turns the type columns of a system table row into the words a script declares the type with.
 * ReadStoredType copies a row into a StoredType, TypeText spells it out, and CollateClause gives
 * the collation apart, so that a caller can place it elsewhere in the declaration. Both take names
 * from a CharsetCatalogue, whose Read has to run first: until then no number is known and the
 * clauses are left out.
 */
#include "sqlengine/extract/stored_type.h"

namespace vantrel::sqlengine {
namespace {

// Firebird's codes of stored types.
constexpr int kSmallint = 7;
constexpr int kInteger = 8;
constexpr int kQuad = 9;
constexpr int kFloat = 10;
constexpr int kDFloat = 11;
constexpr int kDate = 12;
constexpr int kTime = 13;
constexpr int kChar = 14;
constexpr int kInt64 = 16;
constexpr int kBoolean = 23;
constexpr int kDouble = 27;
constexpr int kTimestamp = 35;
constexpr int kVarchar = 37;
constexpr int kCString = 40;
constexpr int kBlob = 261;

// NULL becomes 0, which the functions below take as "not given" for a precision, a character
// length or a segment size.
int IntOrZero(const SystemQuery& row, std::string_view column) {
  return row.IsNull(column) ? 0 : static_cast<int>(row.Int(column));
}

// A blob holds text only with sub-type 1; other blobs get neither a character set nor a collation.
bool HoldsText(const StoredType& stored) {
  return stored.type == kChar || stored.type == kVarchar || stored.type == kCString ||
         (stored.type == kBlob && stored.sub_type == 1);
}

// NUMERIC and DECIMAL are kept as integers (or, in dialect 1, doubles) with a
// scale; the sub-type says which of the two the script wrote.
std::string ExactNumeric(const StoredType& stored, int default_precision) {
  // A row without a precision gets the most digits its storage is declared with, as passed by the
  // caller.
  const int precision = stored.precision != 0 ? stored.precision : default_precision;
  std::string text = stored.sub_type == 2 ? "DECIMAL(" : "NUMERIC(";
  text += std::to_string(precision);
  // The scale is stored negative: precision 15 and scale -2 with sub-type 1 give "NUMERIC(15,2)".
  if (stored.scale != 0) text += ',' + std::to_string(-stored.scale);
  return text + ')';
}

// CHARLEN counts characters and LEN bytes, so the first wins where it is known: 40 and 160 give
// "VARCHAR(40)".
std::string Characters(const char* name, const StoredType& stored) {
  return std::string(name) + '(' + std::to_string(stored.char_length != 0 ? stored.char_length : stored.length) + ')';
}

std::string BaseTypeText(const StoredType& stored, int dialect) {
  // The sub-type alone is enough, so a NUMERIC(9,0) is not written as INTEGER; a negative scale
  // alone is enough too, and then reads as NUMERIC.
  const bool scaled = stored.sub_type == 1 || stored.sub_type == 2 || stored.scale < 0;
  switch (stored.type) {
    case kSmallint: return scaled ? ExactNumeric(stored, 4) : "SMALLINT";
    case kInteger: return scaled ? ExactNumeric(stored, 9) : "INTEGER";
    case kInt64: return scaled ? ExactNumeric(stored, 18) : "BIGINT";
    case kDouble:
    // For doubles only the scale decides; the sub-type just picks the word once the scale is
    // negative.
    case kDFloat: return stored.scale < 0 ? ExactNumeric(stored, 15) : "DOUBLE PRECISION";
    case kFloat: return "FLOAT";
    case kDate: return "DATE";
    case kTime: return "TIME";
    case kTimestamp: return dialect == 1 ? "DATE" : "TIMESTAMP";
    case kBoolean: return "BOOLEAN";
    case kChar: return Characters("CHAR", stored);
    case kVarchar: return Characters("VARCHAR", stored);
    case kCString: return Characters("CSTRING", stored);
    case kQuad:
    case kBlob: {
      std::string text = "BLOB SUB_TYPE " + std::to_string(stored.sub_type);
      if (stored.segment_length != 0) text += " SEGMENT SIZE " + std::to_string(stored.segment_length);
      return text;
    }
    // An unknown code still gives a type that parses, with the number kept in a comment beside it.
    default: return "/* type " + std::to_string(stored.type) + " */ BLOB";
  }
}

}  // namespace

// The join gives one row per collation, so a character set's name is stored again, unchanged, for
// each of its collations.
void CharsetCatalogue::Read(fb::Database& database, fb::Transaction& transaction) {
  SystemQuery rows(database, transaction,
                   "SELECT CS.RDB$CHARACTER_SET_ID AS CSID, CS.RDB$CHARACTER_SET_NAME AS CSNAME, "
                   "CO.RDB$COLLATION_ID AS COID, CO.RDB$COLLATION_NAME AS CONAME "
                   "FROM RDB$CHARACTER_SETS CS JOIN RDB$COLLATIONS CO "
                   "ON CO.RDB$CHARACTER_SET_ID = CS.RDB$CHARACTER_SET_ID");
  while (rows.Next()) {
    const int charset = static_cast<int>(rows.Int("CSID"));
    charsets_[charset] = rows.Name("CSNAME");
    // Collation numbers repeat from one character set to the next, so the key holds both: set 4
    // and collation 3 give 4 * 65536 + 3 = 262147. CollationName must build it the same way.
    collations_[static_cast<long long>(charset) << 16 | rows.Int("COID")] = rows.Name("CONAME");
  }
  SystemQuery database_row(database, transaction, "SELECT RDB$CHARACTER_SET_NAME AS CSNAME FROM RDB$DATABASE");
  if (database_row.Next()) default_charset_ = database_row.Name("CSNAME");
  // A NULL or blank default means NONE, which leaves TypeText a name to compare with.
  if (default_charset_.empty()) default_charset_ = "NONE";
}

std::string CharsetCatalogue::CharsetName(int charset) const {
  const auto it = charsets_.find(charset);
  return it == charsets_.end() ? std::string() : it->second;
}

std::string CharsetCatalogue::CollationName(int charset, int collation) const {
  if (collation == 0) return {};
  const auto it = collations_.find(static_cast<long long>(charset) << 16 | collation);
  return it == collations_.end() ? std::string() : it->second;
}

// The query must select all nine columns, since reading one it lacks throws. The array bounds are
// not among them and stay empty for the caller to fill in.
StoredType ReadStoredType(const SystemQuery& row) {
  StoredType stored;
  stored.type = IntOrZero(row, "FTYPE");
  stored.sub_type = IntOrZero(row, "SUBTYPE");
  stored.length = IntOrZero(row, "LEN");
  stored.char_length = IntOrZero(row, "CHARLEN");
  stored.precision = IntOrZero(row, "PREC");
  stored.scale = IntOrZero(row, "SCALE");
  stored.segment_length = IntOrZero(row, "SEGLEN");
  // NULL cannot become 0 here, because 0 is the number of a real character set.
  stored.charset = row.IsNull("CSID") ? -1 : static_cast<int>(row.Int("CSID"));
  stored.collation = IntOrZero(row, "COID");
  return stored;
}

std::string TypeText(const StoredType& stored, int dialect, const CharsetCatalogue& charsets) {
  std::string text = BaseTypeText(stored, dialect);
  // The bounds belong between the type and its character set, as in "VARCHAR(10)[1:3] CHARACTER
  // SET WIN1252".
  text += stored.array_bounds;
  if (HoldsText(stored) && stored.charset >= 0) {
    const std::string charset = charsets.CharsetName(stored.charset);
    if (!charset.empty() && charset != charsets.DefaultCharset()) text += " CHARACTER SET " + charset;
  }
  return text;
}

std::string CollateClause(const StoredType& stored, int collation, const CharsetCatalogue& charsets) {
  if (!HoldsText(stored) || stored.charset < 0) return {};
  // An override of 0 counts: it asks for the character set's default collation and so gives no
  // clause, whatever the stored type says. Only a negative one falls back to the stored collation.
  const std::string name = charsets.CollationName(stored.charset, collation >= 0 ? collation : stored.collation);
  return name.empty() ? std::string() : " COLLATE " + name;
}

}  // namespace vantrel::sqlengine
