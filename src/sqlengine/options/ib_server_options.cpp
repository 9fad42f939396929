/*
 * Resets Firebird settings for a cleared script and writes the SET NAMES statement from the stored
 * character set.
 */
#include "sqlengine/options/ib_server_options.h"

#include "support/text/text_codec.h"

namespace vantrel::sqlengine {

void TIBServerOptions::SetDBCharSet(std::string_view value) { FDBCharSet = AnsiUpperCase(value); }

void ResetIBServerOptions(TIBServerOptions& options) {
  options.SQLDialect = 3;
  options.SetDBCharSet("");
  options.DatabaseInfo.Reset();
  ResetCompareOptions(options.IBCompareOptions);
}

void ResetCompareOptions(TIBCompareOptions& options) {
  // Starting from defaults means a newly added switch is reset too, unless it is copied back here.
  TIBCompareOptions reset;
  reset.ModifySystemTables = options.ModifySystemTables;
  reset.GenerateCOMMIT = options.GenerateCOMMIT;
  reset.AllowDataTypeConversion = options.AllowDataTypeConversion;
  options = reset;
}

std::string GetSetNamesText(const TIBServerOptions& options) {
  const std::string& charset = options.DBCharSet();
  // Comparing with upper case is enough, because SetDBCharSet stores none as NONE.
  if (charset.empty() || charset == "NONE") return {};
  return "SET NAMES " + charset;
}

}  // namespace vantrel::sqlengine
