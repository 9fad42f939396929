#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The two registry roots the program uses.
enum class RootKey { ClassesRoot, LocalMachine };

enum class RegValueKind {
  String,      // "name"="text"
  Dword,       // "name"=dword:0000000a
  Other,       // hex:..., hex(n):... (binary, expandable and multi-line strings)
  Unreadable,  // a value line whose data could not be read; counts as missing
};

struct RegValue {
  RegValueKind kind = RegValueKind::Unreadable;
  std::string text;
  uint32_t dword = 0;
};

// The text of a registry store in the format of Windows .reg exports:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Quill Mark]
//   "InstallPath0"="/opt/quillmark/"
//   @="default value"
//   "EditFlags"=dword:00000000
//
// Parsing never fails: every line is kept as it was read, and lines that are
// neither key headers nor readable values only count as missing. Formatting
// writes them back unchanged, so a damaged store loses nothing on a write.
// Key and value names compare without case (Windows-1251 letters included);
// text is Windows-1251 bytes.
class RegFile {
 public:
  static RegFile Parse(std::string_view content);
  std::string Format() const;

  // True when the key, or a key below it, has a section. The root itself
  // (empty key path) always exists.
  bool HasKey(RootKey root, std::string_view key) const;
  // The value of that name (empty name: the default value), the last one when
  // the file holds it more than once.
  std::optional<RegValue> Find(RootKey root, std::string_view key, std::string_view name) const;
  // Replaces or adds the value, adding sections for the key and its parents
  // where they are missing. `value` must be a String or a Dword whose text
  // holds no line break or NUL.
  void Set(RootKey root, std::string_view key, std::string_view name, const RegValue& value);

 private:
  // One logical line: usually one line of the file, more when a hex value
  // continues over lines ending with a backslash.
  struct Entry {
    std::vector<std::string> lines;
    std::optional<std::string> name;  // set for value lines
    RegValue value;
  };
  struct Section {
    std::string header;             // the "[...]" line as read
    std::optional<RootKey> root;    // unset for roots we do not serve and other odd headers
    std::string key;                // without leading and trailing backslashes
    std::vector<Entry> entries;
  };

  // Indexes of the sections of exactly that key, in file order.
  std::vector<size_t> SectionsOf(RootKey root, std::string_view key) const;
  Section& AddSection(RootKey root, std::string_view key);

  std::vector<Entry> preamble_;  // the header and any lines before the first section
  std::vector<Section> sections_;
};

}  // namespace vantrel
