// The journal file a run leaves beside the installation's update folder: read
// back at the next start, whatever it holds.
#include <cstdint>

#include "app/update_journal.h"
#include "fuzz_check.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = ParseJournal(fuzzing::AsText(data, size));
  if (record) {
    const auto again = ParseJournal(JournalText(*record));
    fuzzing::Require(again && *again == *record, "a record written reads back the same");
  }
  return 0;
}
