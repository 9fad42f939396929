#pragma once

#include <cstddef>

namespace vantrel {

// A file mapped into memory that shrinks (truncated by someone else) raises
// SIGBUS when the pages past its new end are read, which would end the
// process. A range guarded here never does: on such a fault the handler puts a
// page of zeros where the missing one was, marks the range as damaged and lets
// the read go on. Whoever reads the range checks afterwards whether it is
// intact. The registry is process-wide because the signal is; other SIGBUS
// faults go on to the handler that was there before (or end the process).
class GuardedRange {
 public:
  // Raises VantrelError when too many ranges are guarded at once.
  GuardedRange(const void* begin, std::size_t size);
  ~GuardedRange();
  GuardedRange(const GuardedRange&) = delete;
  GuardedRange& operator=(const GuardedRange&) = delete;

  // False once a read past the file's end has been caught in the range.
  bool Intact() const;

 private:
  int slot_;
};

// False when [data, data + size) overlaps a guarded range that is no longer
// intact: what was read there may be zeros instead of the file's bytes.
bool MappedBytesIntact(const void* data, std::size_t size);

}  // namespace vantrel
