#include "app/module_install.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/config/ini_file.h"
#include "support/error.h"
#include "support/files/find_file.h"

namespace vantrel {
namespace {

constexpr char kDeleteFilesSection[] = "DeleteFiles";

// Lists `path` under DeleteFiles as "FileName" + (number of keys + 1). When a
// gap in the numbers makes that name taken already, the next free number is
// used rather than overwriting an entry the server has not dealt with yet.
void ListForDeletion(const std::string& server_ini, const std::string& path) {
  IniFile ini;
  if (!ini.Load(server_ini) && std::filesystem::exists(server_ini)) {
    throw VantrelError("cannot read " + server_ini);  // never save over what could not be read
  }
  std::size_t number = ini.Keys(kDeleteFilesSection).size() + 1;
  while (ini.Read(kDeleteFilesSection, "FileName" + std::to_string(number))) ++number;
  ini.Write(kDeleteFilesSection, "FileName" + std::to_string(number), path);
  if (!ini.Save(server_ini)) throw VantrelError("cannot write " + server_ini);
}

std::string TargetOf(const ModuleInstall::Place& place) {
  std::string target = FindFileIgnoringCase(place.folder, place.name);
  return target.empty() ? place.folder + place.name : target;
}

}  // namespace

ModuleInstall::ModuleInstall(Place place)
    : place_(std::move(place)), target_(TargetOf(place_)), staged_(target_) {}

void ModuleInstall::Finish() {
  const std::string aside = ChangeFileExt(target_, ".tmp");
  // The installed file takes its second name before the new one takes the
  // first, so that a run killed at any moment leaves a complete executable. A
  // missing target or a ".tmp" still waiting for deletion leaves things as they
  // are; the entry below is written all the same.
  const bool kept_aside = place_.first_time && LinkWithoutReplacing(target_, aside);
  try {
    staged_.Commit();
  } catch (...) {
    if (kept_aside) ::unlink(aside.c_str());
    throw;
  }
  if (!place_.first_time) return;
  try {
    ListForDeletion(place_.server_ini, aside);
  } catch (...) {
    if (kept_aside) std::rename(aside.c_str(), target_.c_str());  // the previous executable back, in one step
    throw;
  }
}

}  // namespace vantrel
