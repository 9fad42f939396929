// Names of package members and the statement lists a package carries.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/module_table.h"
#include "app/package_member.h"
#include "fuzz/fuzz_check.h"
#include "support/text/text_lines.h"

using namespace vantrel;
using fuzzing::Require;

namespace {

// Compares whole parts between slashes, so "..a" does not count. For "a/..", the first pass takes
// "a" (0 to 1), the second starts at 2 and finds "..". Without a further slash, `end` is clipped
// to the size, and `start` then passes it and ends the loop.
bool HasParentPart(std::string_view name) {
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzing::AsText(data, size);

  const PackageMember member = DescribeMember(std::string(text));
  Require(member.stored_path == text, "the stored path changed");
  // Equal length means a backslash may be replaced but not dropped.
  Require(member.name.size() == text.size() && member.name.find('\\') == std::string::npos,
          "a member name keeps a backslash or changed its length");
  Require(member.upper.size() == member.name.size(), "upper case changed the name's length");
  Require(member.upper.ends_with(member.extension), "the extension is not the end of the name");
  const bool leads_out = LeadsOutOfFolder(member.name);
  // Both checks run one way: LeadsOutOfFolder may also reject names that neither condition
  // describes.
  Require(!member.name.starts_with('/') || leads_out, "an absolute name stays in its folder");
  Require(!HasParentPart(member.name) || leads_out, "a name with a \"..\" part stays in its folder");
  const int module = ModuleOfMember(member.upper);
  // -1 means no module, the only result allowed for a name with a slash.
  Require(module == -1 || (module >= 0 && member.upper.find('/') == std::string::npos),
          "a member in a folder is taken for a module executable");

  const TextLines lines(text);
  std::size_t kept = 0;
  for (const std::string_view line : lines) {
    Require(line.find_first_of("\r\n") == std::string_view::npos, "a line holds a line break");
    kept += line.size();
  }
  // The line count is bounded too, so empty text must give no lines.
  Require(kept <= text.size() && lines.size() <= text.size(), "the lines hold more than the text");
  return 0;
}
