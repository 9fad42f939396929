#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {
namespace {

// Appends `text` line by line; a break at the very end adds no empty line.
void AppendLines(std::vector<std::string>& lines, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return;
    text.remove_prefix(text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1);
  }
}

// Writes one model's creation script into `lines`; the model's terminator and
// description mode are those of the script for as long as it lives.
class ScriptWriter {
 public:
  ScriptWriter(TObjs& objs, std::vector<std::string>& lines)
      : objs_(objs),
        lines_(lines),
        saved_terminator_(objs.Terminator),
        saved_mode_(objs.IBServerOptions.IBCompareOptions.UpdateDescriptionMode) {
    const std::uint8_t server = objs.ServerType();
    objs.Terminator = server == svASA || server == svMSSQL || server == svASE ? "\r\ngo" : ";";
    // The system tables cannot be written on every server: a script describes
    // with statements the server's own tool understands.
    TUpdateDescriptionType& mode = objs.IBServerOptions.IBCompareOptions.UpdateDescriptionMode;
    if (server == svInterBase && mode == udSysTables) {
      mode = objs.IBServerOptions.SQLServerVersion < st_FireBird_2x ? udDescribe : udComment;
    }
  }
  ~ScriptWriter() {
    objs_.Terminator = saved_terminator_;
    objs_.IBServerOptions.IBCompareOptions.UpdateDescriptionMode = saved_mode_;
  }
  ScriptWriter(const ScriptWriter&) = delete;
  ScriptWriter& operator=(const ScriptWriter&) = delete;

  void Write() {
    const std::string header =
        GetScriptHeaderText(objs_.ScriptOptions, objs_.IBServerOptions, objs_.ConnectionOptions, objs_.Terminator);
    if (!header.empty()) {
      AppendLines(lines_, header);
      EmptyLine();
    }
    for (const std::string& collation : objs_.Collations) AppendLines(lines_, collation + objs_.Terminator);
    WriteAll(objs_.UDFs(), true);
    EmptyLine();
    WriteAll(objs_.Domains(), true);
    WriteAll(objs_.Tables(), true);
    WriteAll(objs_.Indices(), false);
    // Keys before the foreign keys that reference them.
    for (const std::uint8_t type : kConstraintCreationOrder) {
      for (const auto& [key, constraint] : objs_.Constraints().Items()) {
        if (constraint->ConstraintType() != type) continue;
        if (!constraint->Name().empty()) lines_.push_back("/* " + constraint->Name() + " */");
        Write(*constraint, constraint->GetCreateDDL(), true);
      }
    }
    WriteAll(objs_.Exceptions(), true);
    EmptyLine();
    WriteAll(objs_.Generators(), false);
    EmptyLine();
    WriteAll(objs_.Views(), true);
    WriteRoutines();
    WriteTriggers();
    EmptyLine();
    WriteAll(objs_.Roles(), false);
    EmptyLine();
    WriteAll(objs_.Grants(), false);
    EmptyLine();
  }

 private:
  void EmptyLine() { lines_.emplace_back(); }

  void Write(const TDbObj& obj, const std::string& text, bool empty_line) {
    AppendLines(lines_, text + objs_.Terminator);
    if (empty_line) EmptyLine();
    if (!obj.Description.empty()) Describe(obj, true);
  }

  void Describe(const TDbObj& obj, bool empty_line) {
    const std::string text = obj.GetDescriptionDDL();
    if (text.empty()) return;
    AppendLines(lines_, text + objs_.Terminator);
    if (empty_line) EmptyLine();
  }

  void DescribeFields(const TFieldList& fields) {
    for (const auto& field : fields) {
      if (!field->Description.empty()) Describe(*field, false);
    }
  }

  template <class T>
  void WriteAll(const TObjList<T>& list, bool empty_line) {
    for (const auto& [key, obj] : list.Items()) {
      Write(*obj, obj->GetCreateDDL(), empty_line);
      if constexpr (std::is_same_v<T, TTblData> || std::is_same_v<T, TViwData>) DescribeFields(obj->Fields);
    }
  }

  // Statements inside a block with "^" as the terminator, so that bodies may
  // hold ";".
  class TermBlock {
   public:
    explicit TermBlock(ScriptWriter& writer) : writer_(writer), outer_(writer.objs_.Terminator) {
      writer_.lines_.emplace_back("SET TERM ^ ;");
      writer_.objs_.Terminator = "\r\n^";
    }
    ~TermBlock() {
      writer_.objs_.Terminator = outer_;
      writer_.lines_.emplace_back("SET TERM ; ^");
    }
    TermBlock(const TermBlock&) = delete;
    TermBlock& operator=(const TermBlock&) = delete;

   private:
    ScriptWriter& writer_;
    const std::string outer_;
  };

  void WriteRoutines() {
    const auto& procedures = objs_.Procedures().Items();
    if (procedures.empty()) return;
    {
      TermBlock block(*this);
      for (const auto& [key, procedure] : procedures) {
        AppendLines(lines_, procedure->GetStubDDL() + objs_.Terminator);
        EmptyLine();
      }
    }
    TermBlock block(*this);
    for (const auto& [key, procedure] : procedures) {
      Write(*procedure, procedure->GetAlterDDL(), true);
      DescribeFields(procedure->InputParams);
      DescribeFields(procedure->OutputParams);
    }
  }

  void WriteTriggers() {
    if (objs_.Triggers().Items().empty()) return;
    TermBlock block(*this);
    WriteAll(objs_.Triggers(), true);
  }

  TObjs& objs_;
  std::vector<std::string>& lines_;
  const std::string saved_terminator_;
  const TUpdateDescriptionType saved_mode_;
};

}  // namespace

std::vector<std::string> TObjs::GenerateScript() {
  std::vector<std::string> lines;
  ScriptWriter(*this, lines).Write();
  return lines;
}

}  // namespace vantrel::sqlengine
