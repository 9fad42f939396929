#include "app/module_install.h"

#include <cstdio>
#include <filesystem>

#include "support/error.h"
#include "support/file_writing.h"
#include "support/find_file.h"
#include "support/ini_file.h"

namespace vantrel {
namespace {

constexpr char kDeleteFilesSection[] = "DeleteFiles";

// Lists `path` under DeleteFiles as "FileName" + (number of keys + 1). When a
// gap in the numbers makes that name taken already, the next free number is
// used rather than overwriting an entry the server has not dealt with yet.
void ListForDeletion(const std::string& server_ini, const std::string& path) {
  IniFile ini;
  if (!ini.Load(server_ini) && std::filesystem::exists(server_ini)) {
    throw VantrelError("cannot read " + server_ini);
  }
  std::size_t number = ini.Keys(kDeleteFilesSection).size() + 1;
  while (ini.Read(kDeleteFilesSection, "FileName" + std::to_string(number))) ++number;
  ini.Write(kDeleteFilesSection, "FileName" + std::to_string(number), path);
  if (!ini.Save(server_ini)) throw VantrelError("cannot write " + server_ini);
}

}  // namespace

void InstallModuleExecutable(const ModuleInstall& install, std::string_view bytes) {
  std::string target = FindFileIgnoringCase(install.folder, install.name);
  if (target.empty()) target = install.folder + install.name;
  const std::string aside = ChangeFileExt(target, ".tmp");
  bool moved_aside = false;
  try {
    // Staged first, so the installed file is moved aside only once its
    // successor is complete on disk.
    StagedFile staged(target, bytes);
    // A missing target or a ".tmp" still waiting for deletion leaves things as
    // they are; the entry below is written all the same.
    if (install.first_time) moved_aside = RenameWithoutReplacing(target, aside);
    staged.Commit();
    if (install.first_time) ListForDeletion(install.server_ini, aside);
  } catch (...) {
    if (moved_aside) std::rename(aside.c_str(), target.c_str());
  }
}

}  // namespace vantrel
