#pragma once

#include <string>
#include <unordered_map>

#include "sqlengine/extract/system_query.h"

namespace vantrel::sqlengine {

// The database's character sets and collations, by their numbers.
class CharsetCatalogue {
 public:
  // Reads them, and the database's default character set.
  void Read(fb::Database& database, fb::Transaction& transaction);

  const std::string& DefaultCharset() const { return default_charset_; }
  // Empty for a number the database does not know.
  std::string CharsetName(int charset) const;
  // Empty for a character set's default collation (number 0) and unknown ones.
  std::string CollationName(int charset, int collation) const;

 private:
  std::unordered_map<int, std::string> charsets_;
  std::unordered_map<long long, std::string> collations_;  // charset << 16 | collation
  std::string default_charset_;
};

// How a domain, column, parameter or function argument is stored: the type
// columns of RDB$FIELDS, which a query selects as FTYPE, SUBTYPE, LEN,
// CHARLEN, PREC, SCALE, SEGLEN, CSID and COID.
struct StoredType {
  int type = 0;
  int sub_type = 0;
  int length = 0;
  int char_length = 0;  // 0: unknown, worked out from `length`
  int precision = 0;
  int scale = 0;
  int segment_length = 0;
  int charset = -1;  // -1: none
  int collation = 0;
  std::string array_bounds;  // "[1:3]", written after the type
};

StoredType ReadStoredType(const SystemQuery& row);

// The type as a script declares it: "NUMERIC(15,2)", "VARCHAR(40)",
// "BLOB SUB_TYPE 1 SEGMENT SIZE 4096", with array bounds and, where it is not
// the database's default, the character set. Dialect 1 databases keep
// timestamps as DATE.
std::string TypeText(const StoredType& stored, int dialect, const CharsetCatalogue& charsets);

// " COLLATE name" for a collation that is not its character set's default;
// `collation` overrides the stored type's own when it is not negative.
std::string CollateClause(const StoredType& stored, int collation, const CharsetCatalogue& charsets);

}  // namespace vantrel::sqlengine
