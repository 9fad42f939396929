#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// An INI file with Windows semantics: section and key names compare without
// case, text is Windows-1251 bytes passed through unchanged, and saving keeps
// every section and key that was read.
class IniFile {
 public:
  IniFile();
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // False when the file cannot be read (also when it is no regular file or is
  // larger than kMaxSettingsFileSize); the object then stays empty.
  bool Load(const std::string& path);
  // The same from the file's bytes.
  bool LoadText(std::string_view text);
  std::optional<std::string> Read(const std::string& section, const std::string& key) const;
  std::vector<std::string> Keys(const std::string& section) const;
  void Write(const std::string& section, const std::string& key, const std::string& value);
  // Writes through a temporary file and a rename, so a failed save never leaves
  // a half-written file behind. False when it could not be written.
  bool Save(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel
