#include "app/module_install.h"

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

}  // namespace

ModuleInstall::ModuleInstall(Place place) : place_(std::move(place)) {
  target_ = FindFileIgnoringCase(place_.folder, place_.name);
  if (target_.empty()) target_ = place_.folder + place_.name;
  try {
    staged_.emplace(target_);
  } catch (...) {
  }
}

void ModuleInstall::Append(std::string_view bytes) noexcept {
  if (!staged_) return;
  try {
    staged_->Append(bytes);
  } catch (...) {
    staged_.reset();
  }
}

void ModuleInstall::Finish() noexcept {
  if (!staged_) return;
  const std::string aside = ChangeFileExt(target_, ".tmp");
  // The installed file is moved aside only now that its successor is complete
  // on disk. A missing target or a ".tmp" still waiting for deletion leaves
  // things as they are; the entry below is written all the same.
  const bool moved_aside = place_.first_time && RenameWithoutReplacing(target_, aside);
  try {
    staged_->Commit();
    if (place_.first_time) ListForDeletion(place_.server_ini, aside);
  } catch (...) {
    if (moved_aside) std::rename(aside.c_str(), target_.c_str());
  }
  staged_.reset();
}

}  // namespace vantrel
