/*
 * Finds a file's version by trying its content as a PE image first and, failing that, as an ELF
 * shared object, whose version is read from its name. ReadFileVersion resolves the path and makes
 * that choice; the public functions turn its empty result into four zeros, so callers cannot tell
 * "no version" from 0.0.0.0.
 */
#include "support/pe/file_version.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "support/pe/pe_version.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// ELF identification and object type, enough to tell a shared object.
bool IsElfSharedObject(std::istream& in) {
  std::array<unsigned char, 18> header{};
  // The PE attempt may have left the stream in a failed state, in which seekg would do nothing.
  in.clear();
  in.seekg(0);
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (in.gcount() != static_cast<std::streamsize>(header.size())) return false;
  if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') return false;
  constexpr unsigned kSharedObject = 3;
  // Byte 5 gives the byte order of the two-byte type at offset 16: 03 00 is 3 in a little-endian
  // file, 00 03 in a big-endian one.
  const bool big_endian = header[5] == 2;
  const unsigned type = big_endian ? header[16] << 8 | header[17] : header[17] << 8 | header[16];
  return type == kSharedObject;
}

// "libfbclient.so.3.0.11" -> 3.0.11.0: the leading numeric fields after the last
// ".so.", at most four of them; nothing when there is none.
std::optional<VersionNumbers> SharedObjectNameVersion(std::string_view name) {
  const auto suffix = name.rfind(".so.");
  if (suffix == std::string_view::npos) return std::nullopt;
  std::array<int, 4> fields{};
  std::size_t read = 0;
  std::string_view rest = name.substr(suffix + 4);
  while (read < fields.size()) {
    const std::string_view field = rest.substr(0, rest.find('.'));
    // Nine digits cannot overflow an int.
    if (field.empty() || field.size() > 9 || field.find_first_not_of("0123456789") != field.npos) break;
    for (const char c : field) fields[read] = fields[read] * 10 + (c - '0');
    ++read;
    // The last field has no dot after it to remove.
    if (field.size() == rest.size()) break;
    rest.remove_prefix(field.size() + 1);
  }
  if (read == 0) return std::nullopt;
  return VersionNumbers{fields[0], fields[1], fields[2], fields[3]};
}

std::optional<VersionNumbers> ReadFileVersion(const std::string& file) {
  std::error_code error;
  // Follows symbolic links, so the name examined below is that of the real file, which carries the
  // full number.
  const fs::path resolved = fs::canonical(file, error);
  if (error || !fs::is_regular_file(resolved, error)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(resolved, error);
  if (error) return std::nullopt;
  std::ifstream in(resolved, std::ios::binary);
  if (!in) return std::nullopt;
  if (auto version = ReadPeFileVersion(in, size)) return version;
  if (IsElfSharedObject(in)) return SharedObjectNameVersion(resolved.filename().native());
  return std::nullopt;
}

}  // namespace

std::string VersionNumbersText(const VersionNumbers& version) {
  // Exactly enough for the worst case: four numbers of 11 characters with sign, three dots and the
  // terminator make 48.
  char text[4 * 12];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", version.Major, version.Minor, version.Release,
                version.Build);
  return text;
}

void GetFileVersionNumbers(const std::string& file, int& major, int& minor, int& release,
                           int& build, std::string& text) {
  const VersionNumbers version = ReadFileVersion(file).value_or(VersionNumbers{});
  major = version.Major;
  minor = version.Minor;
  release = version.Release;
  build = version.Build;
  text = VersionNumbersText(version);
}

std::string GetFileVersionText(const std::string& file) {
  int major, minor, release, build;
  std::string text;
  GetFileVersionNumbers(file, major, minor, release, build, text);
  return text;
}

}  // namespace vantrel
