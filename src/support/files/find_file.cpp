/*
 * Finds a file by name, first exactly and then by scanning its folder for a name that differs only
 * in ASCII case. An exact match wins at once, without a scan. Otherwise the smallest matching name
 * is kept, so the result does not depend on the order in which the folder is listed.
 */
#include "support/files/find_file.h"

#include <filesystem>
#include <system_error>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& path) {
  // With an error code, a missing or unreachable path gives false instead of an exception.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// ASCII only: the names the run builds are ASCII, and folding other bytes could
// make two different UTF-8 names equal.
bool SameNameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  const fs::path exact(folder + name);
  if (IsRegularFile(exact)) return exact.string();
  const std::string wanted = exact.filename().string();
  if (wanted.empty()) return {};
  // A bare name has no parent part, so the current folder is scanned.
  const fs::path parent = exact.has_parent_path() ? exact.parent_path() : fs::path(".");

  std::string best;
  std::error_code error;
  for (fs::directory_iterator entry(parent, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::string candidate = entry->path().filename().string();
    if (!SameNameIgnoringAsciiCase(candidate, wanted)) continue;
    // Byte order puts capitals first: "README.TXT" replaces "Readme.txt" as the best, since "E" is
    // 69 and "e" is 101.
    if (!best.empty() && candidate >= best) continue;
    if (IsRegularFile(entry->path())) best = candidate;
  }
  return best.empty() ? std::string() : (parent / best).string();
}

}  // namespace vantrel
