#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

// The whole content of the file `path`, read in one piece: packages are held in
// memory whole, so the bytes are read straight into their final buffer. Raises
// VantrelError naming the file when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

// Settings files and stores (INI files, the registry store) are small: a
// bigger file is none of them.
inline constexpr std::size_t kMaxSettingsFileSize = 4 * 1024 * 1024;

// The whole content of the regular file `path` when it holds at most `limit`
// bytes. Raises VantrelError naming the file when it cannot be opened or read,
// is no regular file (a folder, a pipe, a device) or is larger than `limit`.
std::string ReadRegularFile(const std::string& path, std::size_t limit);

}  // namespace vantrel
