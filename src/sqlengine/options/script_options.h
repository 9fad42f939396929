#pragma once

#include <string>

#include "sqlengine/options/connection_options.h"
#include "sqlengine/options/ib_server_options.h"
#include "sqlengine/options/options_base.h"

namespace vantrel::sqlengine {

// What a generated script starts with, and formats kept for data texts.
class TScriptOptions : public TOptionsBase<TScriptOptions> {
 public:
  bool GenerateScript = true;
  bool Connect = true;    // header carries CREATE DATABASE
  bool SQLDialect = true;  // header carries SET SQL DIALECT
  bool DBCharSet = true;  // header carries SET NAMES
  // The character set the script's texts are in, when it is not the
  // database's default (which the model takes SET NAMES for): the header's
  // SET NAMES names it, CREATE DATABASE the default.
  std::string TextCharSet;
  bool LocalSQL = false;
  std::string FloatFormat;
  std::string DateFormat;
  std::string TimeFormat;
  std::string DateTimeFormat;

  bool operator==(const TScriptOptions&) const = default;
};

// The opening lines of a generated Firebird script, each ended by `terminator`
// and CR LF: SET NAMES, SET SQL DIALECT (dialects above 1), CREATE DATABASE with
// its user, password, page size and default character set, and a comment with
// the server and on-disk structure versions when those are known.
std::string GetScriptHeaderText(const TScriptOptions& script, const TIBServerOptions& server,
                                const TConnectionOptions& connection,
                                const std::string& terminator);

}  // namespace vantrel::sqlengine
