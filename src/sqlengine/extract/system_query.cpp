#include "sqlengine/extract/system_query.h"

#include <algorithm>

namespace vantrel::sqlengine {
namespace {

// Names the blob half of a text column (SystemQuery::TextColumn).
constexpr std::string_view kLongSuffix = "$LONG";

// The longest clause and source that come in their rows. Larger ones make
// the rows the server sends at a time fewer; they are the sizes under which
// nearly every clause and source stays.
constexpr int kClauseBytes = 500;
constexpr int kSourceBytes = 8000;

}  // namespace

SystemQuery::SystemQuery(fb::Database& database, fb::Transaction& transaction, std::string sql)
    : rows_(&database, &transaction) {
  rows_.SetUniDirectional(true);
  rows_.SetSQL(std::move(sql));
  rows_.Open();
  columns_ = rows_.Query().FieldNames();
  for (const std::string& name : columns_) {
    if (name.ends_with(kLongSuffix)) long_forms_.push_back(name);
  }
}

std::string SystemQuery::TextColumn(std::string_view expression, std::string_view alias, int max_bytes) {
  const std::string text(expression);
  const std::string length = "OCTET_LENGTH(" + text + ")";
  const std::string limit = std::to_string(max_bytes);
  // The short form comes as the bytes the server keeps, which are UTF-8 in
  // the system tables, as an attachment in UTF8 reads the long one: cast to
  // OCTETS, so that its buffer takes `max_bytes` bytes, not four times that.
  return "IIF(" + length + " <= " + limit + ", CAST(" + text + " AS VARCHAR(" + limit +
         ") CHARACTER SET OCTETS), NULL) AS " +
         std::string(alias) + ", IIF(" + length + " > " + limit + ", " + text + ", NULL) AS " +
         std::string(alias) + std::string(kLongSuffix);
}

bool SystemQuery::Next() {
  if (started_ && !rows_.Eof()) rows_.Next();
  started_ = true;
  return !rows_.Eof();
}

fb::Field SystemQuery::Field(std::string_view column) const {
  // Rows are read column by column, by the names the query gives them as
  // the server spells them: an exact match spares the dataset's search that
  // ignores case.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i] == column) return rows_.Fields(i);
  }
  return rows_.FieldByName(column);
}

const std::string* SystemQuery::LongForm(std::string_view column) const {
  const auto found = std::find_if(long_forms_.begin(), long_forms_.end(), [&](const std::string& name) {
    return name.size() == column.size() + kLongSuffix.size() && name.starts_with(column);
  });
  return found == long_forms_.end() ? nullptr : &*found;
}

bool SystemQuery::IsNull(std::string_view column) const {
  if (!Field(column).IsNull()) return false;
  const std::string* long_form = LongForm(column);
  return long_form == nullptr || Field(*long_form).IsNull();
}

std::string SystemQuery::Text(std::string_view column) const {
  const fb::Field field = Field(column);
  const std::string* long_form = field.IsNull() ? LongForm(column) : nullptr;
  return long_form == nullptr ? field.AsString() : Field(*long_form).AsString();
}

std::string SystemQuery::Name(std::string_view column) const {
  std::string name = Text(column);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string ClauseColumn(std::string_view expression, std::string_view alias) {
  return SystemQuery::TextColumn(expression, alias, kClauseBytes);
}

std::string SourceColumn(std::string_view expression, std::string_view alias) {
  return SystemQuery::TextColumn(expression, alias, kSourceBytes);
}

}  // namespace vantrel::sqlengine
