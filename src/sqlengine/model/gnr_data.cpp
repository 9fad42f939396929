/*
 * Builds the statements that create, alter and drop a generator as text; nothing is run here and
 * the object stays unchanged. Creation and drop pick their form by the server version in the
 * owning model's options, and both fall back to the plain statement when there is no model.
 */
#include "sqlengine/model/gnr_data.h"

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

std::string TGnrData::GetCreateDDL() const {
  std::string text = "CREATE GENERATOR " + QuoteIdent(Name());
  // The bare form drops StartValue and Increment without notice. From Firebird 3 on, a start of 5
  // and an increment of 1 give START WITH 5 alone.
  if (Objs() == nullptr || Objs()->IBServerOptions.SQLServerVersion < st_FireBird_3x) return text;
  if (StartValue != 0) text += " START WITH " + std::to_string(StartValue);
  if (Increment != 1) text += " INCREMENT BY " + std::to_string(Increment);
  return text;
}

std::string TGnrData::GetIncrementDDL() const {
  return "ALTER SEQUENCE " + QuoteIdent(Name()) + " INCREMENT BY " + std::to_string(Increment);
}

std::string TGnrData::GetStartDDL() const {
  const std::string name = QuoteIdent(Name());
  const std::string restart = "ALTER SEQUENCE " + name + " RESTART WITH " + std::to_string(StartValue) +
                              " INCREMENT BY " + std::to_string(Increment);
  const std::string set = "SET GENERATOR " + name + " TO ";
  // GEN_ID with a step of 0 reads the value without moving it. The read must come before the
  // restart, which overwrites the value.
  return "EXECUTE BLOCK AS\r\nDECLARE KEPT BIGINT;\r\nBEGIN\r\n  KEPT = GEN_ID(" + name + ", 0);\r\n" +
         "  EXECUTE STATEMENT " + QuoteLiteral(restart, TServerType::InterBase) + " WITH AUTONOMOUS TRANSACTION;\r\n" +
         "  EXECUTE STATEMENT " + QuoteLiteral(set, TServerType::InterBase) + " || KEPT;\r\nEND";
}

std::string TGnrData::GetDropDDL() const {
  const std::string q = QuoteIdent(Name());
  if (Objs() && Objs()->IBServerOptions.SQLServerVersion <= st_InterBase_6x) {
    return "/* Drop generator: " + q + " */\r\nDELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = " +
           QuoteLiteral(Name(), TServerType::InterBase);
  }
  return "DROP GENERATOR " + q;
}

}  // namespace vantrel::sqlengine
