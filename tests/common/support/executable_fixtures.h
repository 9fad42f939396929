#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::testing {

struct PeImageOptions {
  bool Pe32Plus = false;  // 64-bit optional header
  // The file version of the version resource; without one the image has only an
  // icon resource.
  std::optional<std::array<std::uint16_t, 4>> Version;
  bool ResourceDirectory = true;  // false: no resource tree at all
};

// The bytes of a minimal valid PE image: DOS header, PE header, one ".rsrc"
// section holding a resource tree with a named type, the icon type and, when
// asked for, the version type. The named and icon types lead to a version block
// of their own with the decoy version kDecoyVersion, so a reader that takes the
// wrong type shows it.
std::string MakePeImage(const PeImageOptions& options);
inline constexpr std::array<std::uint16_t, 4> kDecoyVersion{9, 8, 7, 6};

// The offset just after the file version of the version type's fixed file
// information in MakePeImage's bytes: a cut before it cannot leave the version.
std::size_t PeImageFileVersionEnd();

// The 64-byte header of a little-endian 64-bit ELF file of the given object type
// (2 executable, 3 shared object).
std::string MakeElfHeader(std::uint16_t type);

// Writes `bytes` to `path`.
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace vantrel::testing
