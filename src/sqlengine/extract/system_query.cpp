#include "sqlengine/extract/system_query.h"

namespace vantrel::sqlengine {

SystemQuery::SystemQuery(fb::Database& database, fb::Transaction& transaction, std::string sql)
    : rows_(&database, &transaction) {
  rows_.SetUniDirectional(true);
  rows_.SetSQL(std::move(sql));
  rows_.Open();
}

bool SystemQuery::Next() {
  if (started_ && !rows_.Eof()) rows_.Next();
  started_ = true;
  return !rows_.Eof();
}

std::string SystemQuery::Name(std::string_view column) const {
  std::string name = Text(column);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace vantrel::sqlengine
