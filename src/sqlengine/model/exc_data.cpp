/*
 * The two statements differ only in their verb: the name follows the model's quoting, while the
 * message is always a Firebird string literal.
 */
#include "sqlengine/model/exc_data.h"

#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

std::string TExcData::GetCreateDDL() const {
  return "CREATE EXCEPTION " + QuoteIdent(Name()) + " " + QuoteLiteral(Message, TServerType::InterBase);
}

std::string TExcData::GetAlterDDL() const {
  return "ALTER EXCEPTION " + QuoteIdent(Name()) + " " + QuoteLiteral(Message, TServerType::InterBase);
}

}  // namespace vantrel::sqlengine
