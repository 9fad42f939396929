#pragma once

#include <functional>
#include <string>

#include "sqlengine/exec/sql_exec.h"

namespace vantrel::sqlengine {

class TIbParser;
class TObjs;

// The Firebird executor: parses scripts with the Firebird parser and writes
// object descriptions into the database.
class TIBSQLExec : public TSQLExec {
 public:
  TIBSQLExec();

  const char* ClassName() const override { return "TIBSQLExec"; }

  // The dialect the parser starts a script in, until its SET SQL DIALECT:
  // that of the database the script runs on.
  int ScriptDialect = 1;

  void Connect() override;
  void Disconnect() override;
  void ExecuteSingle(TStatement& st) override;
  void ParseConnectText(const std::string& SQL) override;
  // Parses the lines with a fresh Firebird parser over a fresh object model;
  // the parser's first error goes to OnErrorMessage, uncounted, and all its
  // messages to Messages. The script's settings replace the executor's.
  void LoadFromStrings(const TextLines& Strings) override;

 protected:
  void LoadScriptText(std::string text) override;
  bool RunStatement(TStatement& st) override;
  bool ExecUpdateDescription() override;

 private:
  void ParseScript(const std::function<void(TIbParser&, TObjs&)>& parse);
};

}  // namespace vantrel::sqlengine
