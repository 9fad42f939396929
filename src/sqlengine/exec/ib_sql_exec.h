#pragma once

#include <string>

#include "sqlengine/exec/sql_exec.h"

namespace vantrel::sqlengine {

// The Firebird executor: parses scripts with the Firebird parser and writes
// object descriptions into the database.
class TIBSQLExec : public TSQLExec {
 public:
  TIBSQLExec();

  const char* ClassName() const override { return "TIBSQLExec"; }

  void Connect() override;
  void Disconnect() override;
  void ExecuteSingle(TStatement& st) override;
  void ParseConnectText(const std::string& SQL) override;

 protected:
  bool RunStatement(TStatement& st) override;
  bool ExecUpdateDescription() override;
};

}  // namespace vantrel::sqlengine
