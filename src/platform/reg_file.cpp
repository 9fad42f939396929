#include "platform/reg_file.h"

#include <cctype>
#include <cstdio>
#include <iterator>

#include "support/text/text_codec.h"

namespace vantrel {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kLineBreak = "\r\n";  // as Windows writes these files

struct RootName {
  RootKey root;
  std::string_view name;
};
constexpr RootName kRoots[] = {{RootKey::ClassesRoot, "HKEY_CLASSES_ROOT"},
                               {RootKey::LocalMachine, "HKEY_LOCAL_MACHINE"}};

std::string_view RootText(RootKey root) {
  for (const RootName& r : kRoots)
    if (r.root == root) return r.name;
  return {};
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Key paths compare without their outer backslashes: "\SOFTWARE\" is "SOFTWARE".
std::string_view TrimBackslashes(std::string_view key) {
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  return key;
}

// Reads a quoted text with \\ and \" escapes from the front of `s`, leaving
// `s` after the closing quote. Nothing when `s` holds no complete quoted text
// or an escape other than those two.
std::optional<std::string> TakeQuoted(std::string_view& s) {
  if (s.empty() || s.front() != '"') return std::nullopt;
  std::string text;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '"') {
      s.remove_prefix(i + 1);
      return text;
    }
    if (s[i] == '\\') {
      if (++i == s.size() || (s[i] != '\\' && s[i] != '"')) return std::nullopt;
    }
    text += s[i];
  }
  return std::nullopt;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::optional<uint32_t> ParseDword(std::string_view hex) {
  if (hex.empty() || hex.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (const char c : hex) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

RegValue ParseData(std::string_view data) {
  RegValue value;
  if (auto text = TakeQuoted(data)) {
    if (data.empty()) {
      value.kind = RegValueKind::String;
      value.text = std::move(*text);
    }
  } else if (data.starts_with("dword:")) {
    if (auto dword = ParseDword(data.substr(6))) {
      value.kind = RegValueKind::Dword;
      value.dword = *dword;
    }
  } else if (data.starts_with("hex:") || data.starts_with("hex(")) {
    value.kind = RegValueKind::Other;
  }
  return value;
}

// The name of a value line ("name"= or @=) and the data after the "=";
// nothing for lines that are no value lines.
std::optional<std::string> TakeValueName(std::string_view& line) {
  std::optional<std::string> name;
  if (line.starts_with('@')) {
    name.emplace();
    line.remove_prefix(1);
  } else {
    name = TakeQuoted(line);
  }
  if (!name || !line.starts_with('=')) return std::nullopt;
  line.remove_prefix(1);
  return name;
}

std::string FormatValueLine(std::string_view name, const RegValue& value) {
  std::string line = name.empty() ? "@=" : Quote(name) + "=";
  if (value.kind == RegValueKind::Dword) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "dword:%08x", value.dword);
    return line + hex;
  }
  return line + Quote(value.text);
}

// A line that goes on with a value's hex bytes: "  00,01,\\" (digits, commas,
// blanks, and a backslash when yet another line follows).
bool IsHexContinuation(std::string_view line) {
  line = TrimRight(line);
  if (line.ends_with('\\')) line.remove_suffix(1);
  bool digits = false;
  for (const char c : line) {
    if (std::isxdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c != ',' && c != ' ' && c != '\t') {
      return false;
    }
  }
  return digits;
}

bool IsBlank(const std::vector<std::string>& lines) { return lines.size() == 1 && TrimRight(lines[0]).empty(); }

}  // namespace

RegFile RegFile::Parse(std::string_view content) {
  RegFile file;
  std::vector<std::string> lines;
  while (!content.empty()) {
    const size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
  }
  if (lines.empty() || TrimRight(lines[0]) != kHeader) {
    file.preamble_.push_back({{std::string(kHeader)}, std::nullopt, {}});
    file.preamble_.push_back({{""}, std::nullopt, {}});
  }

  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = TrimRight(lines[i]);
    if (line.starts_with('[') && line.ends_with(']')) {
      Section section;
      section.header = lines[i];
      const std::string_view path = line.substr(1, line.size() - 2);
      const std::string_view root = path.substr(0, path.find('\\'));
      for (const RootName& r : kRoots) {
        if (SameTextAnsi(root, r.name)) {
          section.root = r.root;
          section.key = TrimBackslashes(path.substr(root.size()));
        }
      }
      file.sections_.push_back(std::move(section));
      continue;
    }
    Entry entry{{lines[i]}, std::nullopt, {}};
    std::string_view data = line;
    if (auto name = TakeValueName(data)) {
      entry.name = std::move(name);
      std::string joined(data);
      // Hex data goes on over lines that end with a backslash, onto lines that
      // hold hex data only: a damaged value never swallows the lines after it.
      if (data.starts_with("hex")) {
        while (TrimRight(joined).ends_with('\\') && i + 1 < lines.size() && IsHexContinuation(lines[i + 1])) {
          joined = TrimRight(joined);
          joined.pop_back();
          entry.lines.push_back(lines[++i]);
          joined += TrimRight(lines[i]);
        }
      }
      entry.value = ParseData(joined);
    }
    (file.sections_.empty() ? file.preamble_ : file.sections_.back().entries).push_back(std::move(entry));
  }
  return file;
}

std::string RegFile::Format() const {
  std::string text;
  const auto append = [&](const std::string& line) {
    text += line;
    text += kLineBreak;
  };
  for (const Entry& entry : preamble_)
    for (const std::string& line : entry.lines) append(line);
  for (const Section& section : sections_) {
    append(section.header);
    for (const Entry& entry : section.entries)
      for (const std::string& line : entry.lines) append(line);
  }
  return text;
}

std::vector<size_t> RegFile::SectionsOf(RootKey root, std::string_view key) const {
  key = TrimBackslashes(key);
  std::vector<size_t> found;
  for (size_t i = 0; i < sections_.size(); ++i)
    if (sections_[i].root == root && SameTextAnsi(sections_[i].key, key)) found.push_back(i);
  return found;
}

bool RegFile::HasKey(RootKey root, std::string_view key) const {
  key = TrimBackslashes(key);
  if (key.empty()) return true;
  for (const Section& section : sections_) {
    if (section.root != root || section.key.size() < key.size()) continue;
    const std::string_view head = std::string_view(section.key).substr(0, key.size());
    if (SameTextAnsi(head, key) && (section.key.size() == key.size() || section.key[key.size()] == '\\')) return true;
  }
  return false;
}

std::optional<RegValue> RegFile::Find(RootKey root, std::string_view key, std::string_view name) const {
  std::optional<RegValue> found;
  for (const size_t i : SectionsOf(root, key))
    for (const Entry& entry : sections_[i].entries)
      if (entry.name && SameTextAnsi(*entry.name, name)) found = entry.value;
  return found;
}

RegFile::Section& RegFile::AddSection(RootKey root, std::string_view key) {
  // A new section follows a blank line, as in the files Windows writes.
  std::vector<Entry>& last = sections_.empty() ? preamble_ : sections_.back().entries;
  if (!last.empty() && !IsBlank(last.back().lines)) last.push_back({{""}, std::nullopt, {}});
  std::string header = "[" + std::string(RootText(root));
  if (!key.empty()) header += "\\" + std::string(key);
  sections_.push_back({header + "]", root, std::string(key), {{{""}, std::nullopt, {}}}});
  return sections_.back();
}

void RegFile::Set(RootKey root, std::string_view key, std::string_view name, const RegValue& value) {
  key = TrimBackslashes(key);
  Entry entry{{FormatValueLine(name, value)}, std::string(name), value};

  // Replace the value where a read would find it: its last occurrence.
  const std::vector<size_t> sections = SectionsOf(root, key);
  for (auto s = sections.rbegin(); s != sections.rend(); ++s) {
    std::vector<Entry>& entries = sections_[*s].entries;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (e->name && SameTextAnsi(*e->name, name)) {
        *e = std::move(entry);
        return;
      }
    }
  }

  Section* target = sections.empty() ? nullptr : &sections_[sections.back()];
  if (!target) {
    // Every parent gets a section of its own, as in an exported file.
    for (size_t slash = key.find('\\'); slash != std::string_view::npos; slash = key.find('\\', slash + 1))
      if (SectionsOf(root, key.substr(0, slash)).empty()) AddSection(root, key.substr(0, slash));
    target = &AddSection(root, key);
  }
  // After the section's last non-blank line, so the blank line before the next
  // section stays where it is.
  auto position = target->entries.end();
  while (position != target->entries.begin() && IsBlank(std::prev(position)->lines)) --position;
  target->entries.insert(position, std::move(entry));
}

}  // namespace vantrel
