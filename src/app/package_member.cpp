/*
 * Turns a stored archive path into the forms the run compares, and classifies members by them.
 * DescribeMember derives the name, its upper-case form and the extension in that order, each from
 * the one before.
 */
#include "app/package_member.h"

#include <algorithm>

#include "app/module_table.h"
#include "support/text/text_codec.h"

namespace vantrel {

PackageMember DescribeMember(std::string stored_path) {
  PackageMember member;
  member.name = stored_path;
  std::replace(member.name.begin(), member.name.end(), '\\', '/');
  member.stored_path = std::move(stored_path);
  member.upper = AnsiUpperCase(member.name);
  const std::size_t dot = member.upper.rfind('.');
  // A dot inside a folder name starts no extension: "A.B/RUN" has a "/" after its last dot and
  // gets none.
  if (dot != std::string::npos && member.upper.find_first_of("/:", dot) == std::string::npos) {
    member.extension = member.upper.substr(dot);
  }
  return member;
}

int ModuleOfMember(std::string_view upper) {
  for (int type = 0; type < kModuleTypeCount; ++type) {
    const std::string_view executable = ModuleExecutable(type);
    // Empty entries are skipped, or an empty name would match type 1. The upward search gives 10
    // for MIRROLAN.EXE, which 11 shares.
    if (!executable.empty() && AnsiUpperCase(executable) == upper) return type;
  }
  return -1;
}

bool LeadsOutOfFolder(std::string_view name) {
  if (name.starts_with('/')) return true;
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return true;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    // Whole parts are compared: "a/../b" is caught at its second part, while "a..b" is a single
    // part and passes.
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool RunsOnCompanyDatabases(const PackageMember& member) {
  return member.upper == "BEFORESQL.TXT" || member.upper == "AFTERSQL.TXT" || member.extension == ".SQL";
}

}  // namespace vantrel
