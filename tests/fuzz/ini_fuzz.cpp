// INI files (the server's configuration, the updater's settings): any bytes
// load or fail cleanly, and a value written is read back, also after a save.
// Input: the file's bytes, then NUL-separated section, key and value.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "support/config/ini_file.h"

using namespace vantrel;
using fuzzing::Require;

namespace {

std::string ScratchFile() {
  static const std::string path = [] {
    char name[] = "/tmp/vantrel-ini-fuzz-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    return std::string(name);
  }();
  return path;
}

// Names and values a line of the file can hold: no line break, no NUL, no
// blanks at either end; names also no "=", "[", "]" or ";" that would start
// something else.
bool Plain(std::string_view text, bool name) {
  if (text.empty() || text.size() > 200) return !name && text.empty();
  if (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t') return false;
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
    if (name && (c == '=' || c == '[' || c == ']' || c == ';' || c == '#')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzzing::AsText(data, size);
  const std::string_view content = fuzzing::TakeField(input);
  const std::string section(fuzzing::TakeField(input));
  const std::string key(fuzzing::TakeField(input));
  const std::string value(input);

  IniFile ini;
  if (!ini.LoadText(content)) return 0;
  (void)ini.Keys("Settings");
  if (!Plain(section, true) || !Plain(key, true) || !Plain(value, false)) return 0;
  if (value.find("<<<") != std::string::npos) return 0;  // the start of a multi-line value
  ini.Write(section, key, value);
  Require(ini.Read(section, key) == value, "a value written is not read back");
  Require(ini.Save(ScratchFile()), "an INI file cannot be saved");
  IniFile again;
  Require(again.Load(ScratchFile()), "a saved INI file does not load");
  Require(again.Read(section, key) == value, "a value written is not read back from the saved file");
  return 0;
}
