// The first bytes of a file taken for a database: a copy the run wrote, or
// whatever lies at a database's path.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "platform/firebird/database_header.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto header = fb::DatabaseHeader::Read({data, size});
  std::vector<unsigned char> bytes(data, data + size);
  const bool cleared = fb::DatabaseHeader::ClearStalledBackup(bytes);
  fuzzing::Require(cleared == (header && header->backup_state == fb::DatabaseHeader::BackupState::Stalled),
                   "only a stalled header is cleared");
  if (cleared) {
    const auto after = fb::DatabaseHeader::Read(bytes);
    fuzzing::Require(after && after->backup_state == fb::DatabaseHeader::BackupState::Normal &&
                         after->page_size == header->page_size && after->shutdown == header->shutdown,
                     "clearing changes the backup state alone");
  }
  return 0;
}
