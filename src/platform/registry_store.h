#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/reg_file.h"

namespace vantrel {

// The registry of this build: one text file in the format of Windows .reg
// exports (see RegFile), holding the keys of HKEY_CLASSES_ROOT and
// HKEY_LOCAL_MACHINE that the program reads and writes. Key paths use
// backslashes ("SOFTWARE\\Quill Mark"); an empty value name is the default
// value (@); text is Windows-1251 bytes.
//
// Windows keys are opened for full access here, also for reads, so a store
// this process may not write counts as missing for reads too. A store that is
// no .reg text we can read (UTF-16, NUL bytes) counts as missing and is never
// written over.
class RegistryStore {
 public:
  // $VANTREL_REGISTRY, else /etc/quillmark/registry.reg.
  static std::string DefaultPath();

  explicit RegistryStore(std::string path);

  // Each call reads the file afresh; nothing is cached.
  bool KeyExists(RootKey root, const std::string& key) const;
  // Raises VantrelError when the value exists with another type.
  std::optional<std::string> ReadString(RootKey root, const std::string& key, const std::string& name) const;
  std::optional<uint32_t> ReadDword(RootKey root, const std::string& key, const std::string& name) const;

  // Create the key and its parents when missing. False when the store cannot
  // be opened or created (nothing is written, as a refused key on Windows).
  // Raises VantrelError when the write fails after that, and for a key, name or
  // text with a line break or NUL, which the file format cannot hold.
  bool WriteString(RootKey root, const std::string& key, const std::string& name, const std::string& text);
  bool WriteDword(RootKey root, const std::string& key, const std::string& name, uint32_t value);

 private:
  // The parsed store, or nothing when it may not be written or cannot be read.
  std::optional<RegFile> Open() const;
  std::optional<RegValue> Find(RootKey root, const std::string& key, const std::string& name) const;
  bool Write(RootKey root, const std::string& key, const std::string& name, const RegValue& value);
  // Replaces the file through a temporary file and a rename.
  bool Save(const RegFile& file) const;

  std::string path_;
};

}  // namespace vantrel
