#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sqlengine/options/msg_manager.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/script/engine_object.h"
#include "sqlengine/script/exec_events.h"
#include "sqlengine/script/script_file.h"
#include "sqlengine/script/statement.h"
#include "sqlengine/script/statement_sink.h"
#include "support/files/memory_stream.h"
#include "support/text/text_lines.h"

namespace vantrel::sqlengine {

// The abstract script executor: it owns the statement list of a script, loads
// scripts by handing their lines to a descendant's parsing step, and reports
// what it does through its events. Connecting and running belong to the
// descendants. Nothing here throws to the caller: errors go through
// DoErrorMessage, which counts them.
class TCustomSQLExec : public TObject, public TStatementSink {
 public:
  TCustomSQLExec() = default;
  ~TCustomSQLExec() override = default;
  TCustomSQLExec(const TCustomSQLExec&) = delete;
  TCustomSQLExec& operator=(const TCustomSQLExec&) = delete;

  const char* ClassName() const override { return "TCustomSQLExec"; }

  // The component name shown in some error texts.
  std::string Name;
  bool BreakOnError = false;

  TLogNextLineEvent OnLogNextLine;
  TProgressUpdateEvent OnProgressUpdate;
  TErrorMessageEvent OnErrorMessage;
  TStatementExecuteEvent OnBeforeStatementExecute;
  TStatementExecuteEvent OnAfterStatementExecute;
  TStatementCreateEvent OnStatementCreate;
  TStatementAddEvent OnStatementAdd;
  TLoadScriptEvent OnLoadScript;

  // Errors reported since the last Execute began.
  int ErrorCount() const { return FErrorCount; }
  // The database kind whose SQL this executor speaks (TServerType).
  TServerType ServerType() const { return FServerType; }
  const std::string& ScriptFileName() const { return FScriptFileName; }
  // The line break of the loaded script, which its statements keep when they
  // go to the database: LF for a script whose lines all end in LF, else CR LF
  // (the form a parser reads).
  const std::string& ScriptLineBreak() const { return FScriptLineBreak; }
  // The messages of the last parse. Its host shows an error nobody handles and
  // lets the window repaint during a run.
  TMsgManager Messages;

  TStatement* Statement(int Index) const { return FStatements.at(static_cast<std::size_t>(Index)).get(); }
  int StatementCount() const { return static_cast<int>(FStatements.size()); }

  virtual void DoLogNextLine(const std::string& LogText);
  virtual void DoProgressUpdate(int Value, int MaxValue);
  virtual void DoErrorMessage(const std::string& ErrText);
  // True would log whole statement texts instead of their descriptions.
  virtual bool LogSQLText() { return false; }
  virtual void DoBeforeStatementExecute(int index);
  virtual void DoAfterStatementExecute(int index);
  virtual std::unique_ptr<TStatement> CreateStatement();
  virtual void Connect() {}
  virtual void Disconnect() {}
  virtual void ExecuteSingle(TStatement& /*st*/) {}
  virtual void LoadFromFile(const std::string& FileName);
  // Reads from the stream's position to its end; a null stream loads nothing.
  virtual void LoadFromStream(MemoryStream* Stream);
  // The parsing step: a descendant empties the list and fills it from the lines.
  virtual void LoadFromStrings(const TextLines& /*Strings*/) {}
  // Answers the statement added, or null when the text is empty (except for a
  // comment, kind 7) or OnStatementAdd rejected it.
  TStatement* AddStatement(const std::string& SQL, TStatementKind Kind, const std::string& Name,
                           TStatementObjType ObjType, TStatementOperation Operation, const std::string& ParentName,
                           const std::string& Terminator) override;
  TStatement* AddComment(const std::string& /*Text*/) override { return nullptr; }
  virtual void AddReconnect() {}
  virtual void ParseConnectText(const std::string& /*SQL*/) {}
  virtual void ClearScript();
  virtual void DeleteStatement(int Index);
  virtual void AddCommit() {}
  virtual void GetScript(std::vector<std::string>& /*Strings*/, bool /*SetScriptLines*/) {}
  virtual bool Execute();

  // The statement callback a parser calls: AddStatement with an empty
  // terminator.
  TStatementCallback StatementCallback();
  // The default text written after a statement for this executor's database
  // kind.
  std::string DefaultTerminator() const;

 protected:
  // Parses a whole script text: the lines of `text` through LoadFromStrings.
  // A parser that reads the text in one piece takes it over without a copy.
  virtual void LoadScriptText(std::string text);
  void SetServerType(TServerType value) { FServerType = value; }
  void SetScriptFileName(std::string value) { FScriptFileName = std::move(value); }
  void SetErrorCount(int value) { FErrorCount = value; }
  // Takes the line break of a script text about to be loaded.
  void SetScriptLineBreakOf(std::string_view text);

 private:
  std::vector<std::unique_ptr<TStatement>> FStatements;
  int FErrorCount = 0;
  TServerType FServerType = TServerType::None;
  std::string FScriptFileName;
  std::string FScriptLineBreak = "\r\n";
};

}  // namespace vantrel::sqlengine
