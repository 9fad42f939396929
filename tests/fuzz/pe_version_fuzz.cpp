// The version resource of a module executable (a PE image), as the updater
// reads it from an installed or a packaged file.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "support/pe/pe_version.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(fuzzing::AsText(data, size)), std::ios::binary);
  (void)ReadPeFileVersion(in, size);
  // A size that overstates the image must not lead the reader past its end.
  std::istringstream again(std::string(fuzzing::AsText(data, size)), std::ios::binary);
  (void)ReadPeFileVersion(again, std::uint64_t{size} * 4 + 4096);
  return 0;
}
