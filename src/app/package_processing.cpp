#include "app/package_processing.h"

#include <algorithm>
#include <filesystem>

#include "app/module_install.h"
#include "app/module_table.h"
#include "app/package_member.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher_text.h"
#include "support/file_writing.h"
#include "support/find_file.h"
#include "support/registry_helpers.h"
#include "support/text_lines.h"

namespace vantrel {
namespace {

bool EnsureFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

// Saves `bytes` as `folder` + `name`, over a file of that name in whatever
// letter case. The folders inside `name` must exist already.
void SaveInFolder(const std::string& folder, const std::string& name, std::string_view bytes) {
  std::string path = FindFileIgnoringCase(folder, name);
  if (path.empty()) path = folder + name;
  WriteFileReplacing(path, bytes);
}

std::string WithTrailingDelimiter(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

class PackageRun {
 public:
  explicit PackageRun(const PackageProcessing& work) : work_(work) {}

  void Run(int& step) {
    step = 1;
    ArchiveReader archive(work_.archive_library);
    archive.SetPassword(PackagePassword());
    archive.Open(work_.package);
    const std::uint32_t count = archive.MemberCount();
    for (std::uint32_t index = 0; index < count; ++index) {
      step = 2;
      ProcessMessages();
      const PackageMember member = DescribeMember(archive.MemberPath(index));
      if (member.upper == "BEFORESQL.TXT") {
        LoadStatements(archive, index, work_.init_statements);
        continue;
      }
      step = 3;
      if (member.upper == "AFTERSQL.TXT") {
        LoadStatements(archive, index, work_.final_statements);
        continue;
      }
      step = 4;
      if (member.extension == ".SQL") {
        archive.ExtractMember(index, scratch_);
        ProcessMessages();
        work_.add_script_file(member.stored_path, std::move(scratch_));
        scratch_.clear();
        continue;
      }
      step = 5;
      if (!EnsureFolder(work_.update_dir)) return;
      if (member.extension != ".EXE") continue;
      archive.ExtractMember(index, scratch_);
      ProcessMessages();
      step = 6;
      PlaceExecutable(member);
    }
    step = 0;
  }

 private:
  void ProcessMessages() const {
    if (work_.process_messages) work_.process_messages();
  }

  // A later list of the same name replaces the earlier one; a failed
  // extraction leaves the list empty.
  void LoadStatements(ArchiveReader& archive, std::uint32_t index, std::vector<std::string>& statements) {
    statements.clear();
    archive.ExtractMember(index, scratch_);
    ProcessMessages();
    statements = SplitLines(scratch_);
  }

  void PlaceExecutable(const PackageMember& member) {
    const int module = ModuleOfMember(member.upper);
    auto& handled = work_.handled_files;
    const bool first_time = std::find(handled.begin(), handled.end(), member.upper) == handled.end();
    if (module >= 0) {
      ProcessMessages();
      if (!IsOwnInstallPathModule(module)) SaveInFolder(work_.update_dir, member.name, scratch_);
      ProcessMessages();
      // Every module executable goes into the server's folder, whatever folder
      // its own module type is registered under.
      const std::string root = ReadInstallPath(InstallPathValueName(0));
      if (!root.empty()) {
        InstallModuleExecutable({.folder = WithTrailingDelimiter(root),
                                 .name = member.name,
                                 .server_ini = work_.server_ini,
                                 .first_time = first_time},
                                scratch_);
      }
    } else if (!LeadsOutOfFolder(member.name)) {
      SaveInFolder(work_.update_dir, member.name, scratch_);
    }
    ProcessMessages();
    if (first_time) handled.push_back(member.upper);
  }

  const PackageProcessing& work_;
  std::string scratch_;  // the member being handled; its buffer is reused
};

}  // namespace

StageOutcome RunPackageProcessing(const PackageProcessing& work) {
  return RunStage(kPackageProcessingCodeBase, [&work](int& step) { PackageRun(work).Run(step); });
}

}  // namespace vantrel
