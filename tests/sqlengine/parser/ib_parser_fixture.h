#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sqlengine/exec/custom_sql_exec.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"

namespace vantrel::sqlengine {

// What a statement of the parsed list says about itself.
struct ParsedStatement {
  TStatementKind kind;
  TStatementObjType obj_type;
  TStatementOperation operation;
  std::string name;
  std::string parent;
  std::string text;  // lines joined with CR LF
  bool operator==(const ParsedStatement&) const = default;
};

inline void PrintTo(const ParsedStatement& s, std::ostream* out) {
  *out << "{" << int(s.kind) << ", " << int(s.obj_type) << ", " << int(s.operation) << ", \"" << s.name << "\", \""
       << s.parent << "\", \"" << s.text << "\"}";
}

// One parse of a script into a real executor and model, as a load does.
struct ParsedScript {
  TCustomSQLExec exec;
  TObjs objs;
  std::unique_ptr<TIbParser> parser;
  std::vector<std::string> shown;  // what reached OnErrorMessage

  std::vector<ParsedStatement> Statements() const {
    std::vector<ParsedStatement> statements;
    for (int i = 0; i < exec.StatementCount(); ++i) {
      const TStatement& st = *exec.Statement(i);
      std::string text;
      for (std::string_view line : st.Lines) text += (text.empty() ? "" : "\r\n") + std::string(line);
      statements.push_back({st.Kind, st.ObjType, st.Operation, st.ObjName, st.ParentName, text});
    }
    return statements;
  }
  // Every message, errors and hints alike, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const TMsgData& message : parser->Messages.Messages()) texts.push_back(message.Text);
    return texts;
  }
};

// `configure` sets the parser up before it reads.
template <class Parser = TIbExParser>
std::unique_ptr<ParsedScript> ParseScript(const std::string& script, TIBSQLServerVersionType version = st_FireBird_2x,
                                          const std::function<void(TIbParser&)>& configure = {}) {
  auto parsed = std::make_unique<ParsedScript>();
  parsed->parser = std::make_unique<Parser>(&parsed->objs);
  TIbParser& parser = *parsed->parser;
  parser.ServerOptions.SQLServerVersion = version;
  if (configure) configure(parser);
  parser.OnStatement = parsed->exec.StatementCallback();
  parser.OnErrorMessage = [shown = &parsed->shown](TObject&, const std::string& text) { shown->push_back(text); };
  parser.ParseText(script, &parsed->objs);
  return parsed;
}

}  // namespace vantrel::sqlengine
