#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel::testing {

// `size` bytes that no compressor shrinks, the same for the same seed: for
// packages whose size on disk must follow their content's.
std::string IncompressibleBytes(std::size_t size, std::uint32_t seed = 1);

}  // namespace vantrel::testing
