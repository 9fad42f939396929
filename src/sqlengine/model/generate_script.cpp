#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "sqlengine/model/alter_ddl.h"
#include "sqlengine/model/computed_order.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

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
    const TServerType server = objs.ServerType();
    objs.Terminator =
        server == TServerType::ASA || server == TServerType::MSSQL || server == TServerType::ASE ? "\r\ngo" : ";";
    // The system tables cannot be written on every server: a script describes
    // with statements the server's own tool understands.
    TUpdateDescriptionType& mode = objs.IBServerOptions.IBCompareOptions.UpdateDescriptionMode;
    if (server == TServerType::InterBase && mode == udSysTables) {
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
    // Generators use nothing, and a computed column may use one.
    WriteAll(objs_.Generators(), false);
    EmptyLine();
    // In the order of computed_order.h.
    WriteDomains(false);
    std::vector<const TFldData*> later = WriteTables();
    WriteRoutineStubs();
    WriteColumnsReadingOthers(std::move(later));
    WriteIndicesAndConstraints(false);
    WriteAll(objs_.Exceptions(), true);
    EmptyLine();
    // Views may select from procedures and routines from views: the views
    // between the routines' stubs and their bodies.
    for (const TViwData* view : TCustomObjs::InCreationOrder(objs_.Views())) {
      Write(*view, view->GetCreateDDL(), true);
      DescribeFields(view->Fields);
    }
    WriteRoutineBodies();
    WriteDomains(true);
    WriteIndicesAndConstraints(true);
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
    AppendLines(lines_, TerminatedText(text, objs_.Terminator));
    if (empty_line) EmptyLine();
    if (!obj.Description.empty()) Describe(obj, true);
  }

  void Describe(const TDbObj& obj, bool empty_line) {
    const std::string text = obj.GetDescriptionDDL();
    if (text.empty()) return;
    AppendLines(lines_, TerminatedText(text, objs_.Terminator));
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

  // The tables without their columns that read other tables or call
  // routines, which are returned.
  std::vector<const TFldData*> WriteTables() {
    std::vector<const TFldData*> later;
    for (const auto& [key, table] : objs_.Tables().Items()) {
      Write(*table, "CREATE " + table->GetTableBody(false), true);
      for (const auto& field : table->Fields) {
        if (field->ComputedFromOthers()) {
          later.push_back(field.get());
        } else if (!field->Description.empty()) {
          Describe(*field, false);
        }
      }
    }
    return later;
  }

  // Each column added and moved among those of its table already there to
  // its place.
  void WriteColumnsReadingOthers(std::vector<const TFldData*> later) {
    std::unordered_set<const TFldData*> pending(later.begin(), later.end());
    for (const TFldData* field : AfterWhatTheyRead(std::move(later))) {
      pending.erase(field);
      const auto& table = static_cast<const TTblData&>(*field->OwnerObject);
      int position = 0;  // among the columns there, 1-based
      int present = 0;
      for (const auto& other : table.Fields) {
        if (pending.count(other.get())) continue;
        ++present;
        if (other->Position <= field->Position) ++position;
      }
      AppendLines(lines_, field->GetCreateText() + objs_.Terminator);
      if (position < present) AppendLines(lines_, ColumnPositionDDL(table, *field, position) + objs_.Terminator);
      if (!field->Description.empty()) Describe(*field, false);
      EmptyLine();
    }
  }

  // The domains, without the checks that call routines; or those checks.
  void WriteDomains(bool checks_calling_routines) {
    for (const auto& [key, domain] : objs_.Domains().Items()) {
      const bool waits = WaitsForRoutineBodies(*domain);
      if (!checks_calling_routines) {
        Write(*domain, waits ? domain->GetCreateWithoutCheckDDL() : domain->GetCreateDDL(), true);
      } else if (waits) {
        AppendLines(lines_, TerminatedText(domain->GetAddCheckDDL(), objs_.Terminator));
      }
    }
  }

  // Indices, then constraints, those that wait for the routines' bodies or
  // the others.
  void WriteIndicesAndConstraints(bool calling_routines) {
    for (const auto& [key, index] : objs_.Indices().Items()) {
      if (WaitsForRoutineBodies(*index) == calling_routines) Write(*index, index->GetCreateDDL(), false);
    }
    // Keys before the foreign keys that reference them; each type in the
    // order of the script, which the server's names for unnamed ones follow.
    const std::vector<const TCtrData*> constraints = TCustomObjs::InCreationOrder(objs_.Constraints());
    for (const TConstraintType type : kConstraintCreationOrder) {
      for (const TCtrData* constraint : constraints) {
        if (constraint->ConstraintType() != type || WaitsForRoutineBodies(*constraint) != calling_routines) continue;
        if (!constraint->Name().empty()) lines_.push_back("/* " + constraint->Name() + " */");
        Write(*constraint, constraint->GetCreateDDL(), true);
      }
    }
  }

  bool HasRoutines() const {
    return !objs_.Functions().Items().empty() || !objs_.Procedures().Items().empty() ||
           !objs_.Packages().Items().empty();
  }

  // Functions and procedures as stubs, so that they may call each other, and
  // the packages' headers, which declare their routines.
  void WriteRoutineStubs() {
    if (!HasRoutines()) return;
    TermBlock block(*this);
    const auto stub = [this](const TPrcData& routine) {
      AppendLines(lines_, routine.GetStubDDL() + objs_.Terminator);
      EmptyLine();
    };
    for (const auto& [key, function] : objs_.Functions().Items()) stub(*function);
    for (const auto& [key, procedure] : objs_.Procedures().Items()) stub(*procedure);
    for (const auto& [key, package] : objs_.Packages().Items()) {
      const std::vector<std::string> statements = package->GetCreateStatements();
      for (std::size_t i = 0; i + 1 < statements.size(); ++i) {
        AppendLines(lines_, TerminatedText(statements[i], objs_.Terminator));
      }
      Write(*package, statements.back(), true);
    }
  }

  void WriteRoutineBodies() {
    if (!HasRoutines()) return;
    TermBlock block(*this);
    const auto body = [this](const TPrcData& routine) {
      Write(routine, routine.GetAlterDDL(), true);
      DescribeFields(routine.InputParams);
      DescribeFields(routine.OutputParams);
    };
    for (const auto& [key, function] : objs_.Functions().Items()) body(*function);
    for (const auto& [key, procedure] : objs_.Procedures().Items()) body(*procedure);
    for (const auto& [key, package] : objs_.Packages().Items()) {
      const std::string text = package->GetBodyDDL();
      if (text.empty()) continue;
      AppendLines(lines_, TerminatedText(text, objs_.Terminator));
      EmptyLine();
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
