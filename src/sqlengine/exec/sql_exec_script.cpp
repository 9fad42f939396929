/*
 * Writes the run's statements back out as script lines, so that they can be executed again as
 * text. One pass over the statements puts each one that is not done through three steps: switch
 * the terminator if needed, choose an ending by kind and server type, then let the line helper
 * split text and ending into single lines. On InterBase servers a flag carries from one statement
 * to the next whether "^" is the terminator in force, and the COMMIT lines depend on it too.
 */
#include <string>
#include <string_view>
#include <vector>

#include "sqlengine/exec/sql_exec.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

namespace {

bool IsBodyKind(TStatementKind kind) {
  return kind == TStatementKind::ProcedureBody || kind == TStatementKind::TriggerBody;
}

// Appends the statement's lines with `ending` after the last one; an ending
// that holds line breaks ("\r\ngo\r\n") makes lines of its own, and a break at
// the very end adds no empty line; after a "--" comment the ending starts a
// line of its own.
void AddLines(std::vector<std::string>& strings, const TStatement& st, std::string_view ending) {
  const std::size_t count = st.Lines.size();
  // Written as i + 1 < count because count - 1 would wrap round for a statement without lines.
  for (std::size_t i = 0; i + 1 < count; ++i) strings.emplace_back(st.Lines[i]);
  const std::string last = TerminatedText(count > 0 ? std::string_view(st.Lines[count - 1]) : std::string_view(), ending);
  std::string_view rest = last;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    strings.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    // "\r\n" counts as one break. With the ending "\r\ngo\r\n" after "select 1" this gives "select
    // 1" and "go", and the loop stops on the empty rest.
    const std::size_t next = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? end + 2 : end + 1;
    rest.remove_prefix(next);
  }
}

}  // namespace

void TSQLExec::GetScript(std::vector<std::string>& Strings, bool SetScriptLines) {
  Strings.clear();
  const bool firebird = ServerType() == TServerType::InterBase;
  const std::string default_terminator = DefaultTerminator();
  const bool commits = firebird && IBServerOptions.IBCompareOptions.GenerateCOMMIT;
  bool in_term_block = false;
  for (int index = 0; index < StatementCount(); ++index) {
    TStatement& st = *Statement(index);
    // Skipped before the SET TERM test, so a done statement never switches the terminator, and its
    // ScriptLine keeps the old value.
    if (st.Done) continue;
    const bool body = IsBodyKind(st.Kind);
    // Bodies in a row share one SET TERM pair; a line is written only where the kind changes.
    if (firebird && body != in_term_block) {
      Strings.emplace_back(body ? "SET TERM ^ ;" : "SET TERM ; ^");
      in_term_block = body;
    }
    // Zero-based, and taken after any SET TERM line: with an empty list and a body first, the body
    // gets 1.
    if (SetScriptLines) st.ScriptLine = static_cast<int>(Strings.size());

    std::string ending;
    if (body || (st.Kind == TStatementKind::DDL && st.ObjType == TStatementObjType::Package)) {
      ending = firebird ? "^" : ServerType() == TServerType::Oracle ? "/" : default_terminator;
    } else if (st.Kind == TStatementKind::Description) {
      ending = ";";
    } else if (st.ObjType == TStatementObjType::View) {
      // A view of two lines with the terminator ";" becomes three lines, the last being ";" alone.
      ending = firebird && st.Lines.size() == 1 ? default_terminator : "\r\n" + default_terminator;
    } else {
      switch (st.Kind) {
        case TStatementKind::Connect:
        case TStatementKind::CreateDatabase:
        case TStatementKind::SetOption:
        case TStatementKind::DDL:
        case TStatementKind::SetNames:
        case TStatementKind::SQLDialect: ending = st.Terminator; break;
        case TStatementKind::Reconnect:
        case TStatementKind::BlobFile:
        case TStatementKind::Insert:
        case TStatementKind::Update:
        case TStatementKind::Delete: ending = default_terminator; break;
        // Other kinds get no ending; their text goes out as it stands.
        default: break;
      }
    }
    AddLines(Strings, st, ending);

    if (commits && (st.Kind == TStatementKind::DDL || body || st.Kind == TStatementKind::Description)) {
      // Must use the terminator in force: after a body the block is still open, so ";" would not
      // end the COMMIT.
      Strings.emplace_back(in_term_block ? "COMMIT WORK ^" : "COMMIT WORK;");
    }
  }
  // A script that ends with a body would otherwise leave "^" in force.
  if (in_term_block) Strings.emplace_back("SET TERM ; ^");
}

}  // namespace vantrel::sqlengine
