#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sqlengine/exec/sql_exec.h"
#include "sqlengine/options/script_parse.h"

namespace vantrel::sqlengine {

// The Firebird executor: parses scripts with the parse step it is given (the
// Firebird parser's) and writes object descriptions into the database.
class TIBSQLExec : public TSQLExec {
 public:
  explicit TIBSQLExec(std::unique_ptr<TScriptParser> parser);

  const char* ClassName() const override { return "TIBSQLExec"; }

  // The dialect the parser starts a script in, until its SET SQL DIALECT:
  // that of the database the script runs on.
  int ScriptDialect = 1;

  void Connect() override;
  void Disconnect() override;
  void ExecuteSingle(TStatement& st) override;
  void ParseConnectText(const std::string& SQL) override;
  // Parses the lines with the parse step; the parser's first error goes to
  // OnErrorMessage, uncounted, and all its messages to Messages. The script's
  // settings replace the executor's.
  void LoadFromStrings(const TextLines& Strings) override;

 protected:
  void LoadScriptText(std::string text) override;
  bool RunStatement(TStatement& st) override;
  bool ExecUpdateDescription() override;

 private:
  // Runs one parse: `read` hands the script to the parse step.
  void ParseScript(const std::function<void(TScriptParse&)>& read);

  std::unique_ptr<TScriptParser> FParser;
};

}  // namespace vantrel::sqlengine
