#pragma once

#include <cstdint>
#include <istream>
#include <optional>

#include "support/pe/file_version.h"

namespace vantrel {

// Reads the fixed file version from the version resource of a PE image (32 or
// 64 bit) of `size` bytes in `in`: DOS header, PE header, section table, the
// resource tree (version type, its first name and first language), then the
// fixed file information of the version block. Reads only those structures, never
// the whole file. Nothing when the image has no version resource or any structure
// on the way is missing, truncated or out of bounds.
std::optional<VersionNumbers> ReadPeFileVersion(std::istream& in, std::uint64_t size);

}  // namespace vantrel
