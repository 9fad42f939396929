#pragma once

#include <string>

namespace vantrel {

// The fixed file version of an executable, as four numbers.
struct VersionNumbers {
  int Major = 0;
  int Minor = 0;
  int Release = 0;
  int Build = 0;
};

// "%d.%d.%d.%d" of the four numbers.
std::string VersionNumbersText(const VersionNumbers& version);

// The file version of `file`:
//   - a Windows executable or library (PE) gives the file version of its version
//     resource;
//   - an ELF shared object gives the dotted numbers after ".so." in the name of the
//     file it resolves to through symbolic links, so libfbclient.so ->
//     libfbclient.so.3.0.11 gives 3.0.11.0;
//   - anything else, a missing or unreadable file, or a damaged one gives 0.0.0.0.
// Never throws.
void GetFileVersionNumbers(const std::string& file, int& major, int& minor, int& release,
                           int& build, std::string& text);
std::string GetFileVersionText(const std::string& file);

}  // namespace vantrel
