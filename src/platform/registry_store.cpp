/*
 * Reads and writes single values in a registry text file, parsing the whole file anew for each
 * operation. Reads go through Open and Find, then check the value's kind. Writes go through Open
 * too, change the parsed RegFile in memory and pass it to Save, which replaces the file. Open is
 * the shared gate: it tests write access before it reads, so both directions treat an unwritable
 * store as absent.
 */
#include "platform/registry_store.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/files/file_writing.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The file when it exists, else the nearest folder that exists on the way to it
// (the folders in between are created on the first write).
bool MayWrite(const std::string& path) {
  std::error_code error;
  fs::path target = fs::absolute(path, error);
  // With only /etc present, "/etc/quillmark/registry.reg" climbs to "/etc/quillmark" and then to
  // "/etc", whose write permission decides. The root directory is its own parent, so the
  // relative-path test is what ends the climb there.
  while (!error && !fs::exists(target, error)) {
    if (!target.has_relative_path()) return false;
    target = target.parent_path();
  }
  return !error && ::access(target.c_str(), W_OK) == 0;
}

// Text of a store, or nothing when it cannot be read, is no regular file, is
// larger than a settings file may be, or is not 8-bit text (an export saved as
// UTF-16 starts with a byte-order mark and holds NULs).
std::optional<std::string> ReadStore(const std::string& path) {
  std::error_code error;
  // A file that does not exist yet reads as empty text, which parses to a store with just the
  // header, so a first write can create it. Nothing is returned when the check itself fails, which
  // keeps such a store from being replaced.
  if (!fs::exists(path, error)) return error ? std::nullopt : std::optional<std::string>(std::string());
  std::string content;
  try {
    content = ReadRegularFile(path, kMaxSettingsFileSize);
  } catch (const VantrelError&) {
    return std::nullopt;
  }
  if (content.find('\0') != std::string::npos) return std::nullopt;
  return content;
}

}  // namespace

std::string RegistryStore::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* path = std::getenv("VANTREL_REGISTRY"); path && *path) return path;
  return "/etc/quillmark/registry.reg";
}

RegistryStore::RegistryStore(std::string path) : path_(std::move(path)) {}

std::optional<RegFile> RegistryStore::Open() const {
  if (!MayWrite(path_)) return std::nullopt;
  const std::optional<std::string> content = ReadStore(path_);
  if (!content) return std::nullopt;
  return RegFile::Parse(*content);
}

bool RegistryStore::KeyExists(RootKey root, const std::string& key) const {
  const std::optional<RegFile> file = Open();
  return file && file->HasKey(root, key);
}

std::optional<RegValue> RegistryStore::Find(RootKey root, const std::string& key, const std::string& name) const {
  const std::optional<RegFile> file = Open();
  if (!file) return std::nullopt;
  std::optional<RegValue> value = file->Find(root, key, name);
  // Dropping unreadable data here means the kind checks in ReadString and ReadDword throw only for
  // a value that was recognised as another type.
  if (value && value->kind == RegValueKind::Unreadable) return std::nullopt;
  return value;
}

std::optional<std::string> RegistryStore::ReadString(RootKey root, const std::string& key,
                                                     const std::string& name) const {
  const std::optional<RegValue> value = Find(root, key, name);
  if (!value) return std::nullopt;
  if (value->kind != RegValueKind::String) throw VantrelError("Invalid data type for '" + name + "'");
  return value->text;
}

std::optional<uint32_t> RegistryStore::ReadDword(RootKey root, const std::string& key, const std::string& name) const {
  const std::optional<RegValue> value = Find(root, key, name);
  if (!value) return std::nullopt;
  if (value->kind != RegValueKind::Dword) throw VantrelError("Invalid data type for '" + name + "'");
  return value->dword;
}

bool RegistryStore::WriteString(RootKey root, const std::string& key, const std::string& name,
                                const std::string& text) {
  return Write(root, key, name, {RegValueKind::String, text, 0});
}

bool RegistryStore::WriteDword(RootKey root, const std::string& key, const std::string& name, uint32_t value) {
  return Write(root, key, name, {RegValueKind::Dword, {}, value});
}

bool RegistryStore::Write(RootKey root, const std::string& key, const std::string& name, const RegValue& value) {
  std::optional<RegFile> file = Open();
  if (!file) return false;
  // The explicit length 3 keeps the NUL in the search set; without it the string would end before
  // that character. This check follows Open, so an unavailable store gives false even for such
  // text.
  if ((key + name + value.text).find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
    throw VantrelError("A registry key or value cannot hold a line break");
  file->Set(root, key, name, value);
  return Save(*file);
}

bool RegistryStore::Save(const RegFile& file) const {
  const fs::path path = path_;
  std::error_code error;
  // A bare file name has no parent folder to create.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  if (error) return false;
  StagedFile staged(path_);
  staged.Append(file.Format());
  // Sync comes before Commit so that the new content is on disk before the rename puts it in
  // place.
  staged.Sync();
  staged.Commit();
  return true;
}

}  // namespace vantrel
