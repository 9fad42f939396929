#include <string>
#include <string_view>
#include <vector>

#include "sqlengine/exec/sql_exec.h"
#include "sqlengine/exec/statement_codes.h"
#include "sqlengine/options/server_type.h"
#include "support/text/text_lines.h"

namespace vantrel::sqlengine {

namespace {

bool IsBodyKind(std::uint8_t kind) { return kind == skProcedureBody || kind == skTriggerBody; }

// Appends `text` split into lines at CR LF, LF or CR.
void AddLines(std::vector<std::string>& strings, std::string_view text) {
  for (std::string_view line : TextLines(text)) strings.emplace_back(line);
}

}  // namespace

void TSQLExec::GetScript(std::vector<std::string>& Strings, bool SetScriptLines) {
  Strings.clear();
  const bool firebird = ServerType() == svInterBase;
  const std::string default_terminator = DefaultTerminator();
  const bool commits = firebird && IBServerOptions.IBCompareOptions.GenerateCOMMIT;
  bool in_term_block = false;
  for (int index = 0; index < StatementCount(); ++index) {
    TStatement& st = *Statement(index);
    if (st.Done) continue;
    const bool body = IsBodyKind(st.Kind);
    if (firebird && body != in_term_block) {
      Strings.emplace_back(body ? "SET TERM ^ ;" : "SET TERM ; ^");
      in_term_block = body;
    }
    if (SetScriptLines) st.ScriptLine = static_cast<int>(Strings.size());

    std::string text = st.Text();
    if (!text.empty()) text.resize(text.size() - 2);  // the last line's CR LF
    if (body || (st.Kind == skDDL && st.ObjType == otPackage)) {
      text += firebird ? "^" : ServerType() == svOracle ? "/" : default_terminator;
    } else if (st.Kind == skDescription) {
      text += ";";
    } else if (st.ObjType == otView) {
      text += firebird && st.Lines.size() == 1 ? default_terminator : "\r\n" + default_terminator;
    } else {
      switch (st.Kind) {
        case skConnect:
        case skCreateDatabase:
        case skSetOption:
        case skDDL:
        case skSetNames:
        case skSQLDialect: text += st.Terminator; break;
        case skReconnect:
        case skBlobFile:
        case skInsert:
        case skUpdate:
        case skDelete: text += default_terminator; break;
        default: break;
      }
    }
    AddLines(Strings, text);

    if (commits && (st.Kind == skDDL || body || st.Kind == skDescription)) {
      Strings.emplace_back(in_term_block ? "COMMIT WORK ^" : "COMMIT WORK;");
    }
  }
  if (in_term_block) Strings.emplace_back("SET TERM ; ^");
}

}  // namespace vantrel::sqlengine
