#include "sqlengine/model/gnr_data.h"

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

std::string TGnrData::GetCreateDDL() const { return "CREATE GENERATOR " + QuoteIdent(Name()); }

std::string TGnrData::GetDropDDL() const {
  const std::string q = QuoteIdent(Name());
  if (Objs() && Objs()->IBServerOptions.SQLServerVersion <= st_InterBase_6x) {
    return "/* Drop generator: " + q + " */\r\nDELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = " +
           QuoteLiteral(Name(), TServerType::InterBase);
  }
  return "DROP GENERATOR " + q;
}

}  // namespace vantrel::sqlengine
