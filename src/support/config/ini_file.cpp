#include "support/config/ini_file.h"

// Debian's SimpleIni keeps its template bodies behind SI_IMPLEMENTATION; this is
// the one translation unit that instantiates them. INI files hold Windows-1251
// text, so bytes pass through unconverted.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <list>

#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/files/file_writing.h"

namespace vantrel {

struct IniFile::Impl {
  CSimpleIniA ini{/*isUtf8=*/false, /*multiKey=*/false, /*multiLine=*/false};
};

// Saved files keep the Windows form "name=value", without blanks around "=".
IniFile::IniFile() : impl_(std::make_unique<Impl>()) { impl_->ini.SetSpaces(false); }
IniFile::~IniFile() = default;

bool IniFile::Load(const std::string& path) {
  std::string text;
  try {
    text = ReadRegularFile(path, kMaxSettingsFileSize);
  } catch (const VantrelError&) {
    impl_->ini.Reset();
    return false;
  }
  return LoadText(text);
}

bool IniFile::LoadText(std::string_view text) {
  impl_->ini.Reset();
  if (impl_->ini.LoadData(text.data(), text.size()) >= 0) return true;
  impl_->ini.Reset();
  return false;
}

std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const {
  if (const char* value = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr)) return std::string(value);
  return std::nullopt;
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
  CSimpleIniA::TNamesDepend keys;
  impl_->ini.GetAllKeys(section.c_str(), keys);
  keys.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> names;
  for (const auto& entry : keys) names.emplace_back(entry.pItem);
  return names;
}

void IniFile::Write(const std::string& section, const std::string& key, const std::string& value) {
  impl_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
}

bool IniFile::Save(const std::string& path) const {
  std::string text;
  if (impl_->ini.Save(text, /*addSignature=*/false) < 0) return false;
  try {
    WriteFileReplacing(path, text);
  } catch (const VantrelError&) {
    return false;
  }
  return true;
}

}  // namespace vantrel
