// An answer of the database server's services manager, as a backup or a
// restore reads it while it waits for the server.
#include <cstdint>

#include "platform/firebird/service_answer.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fb::ReadServiceAnswer(data, size);
  return 0;
}
