/*
 * Scans one answer of a service query to decide whether the service has ended. It counts as
 * finished only when the last line item is empty, no waiting mark was seen and the end mark is
 * reached; an answer cut short or holding an unknown item counts as running.
 */
#include "platform/firebird/service_answer.h"

#include <ibase.h>

namespace vantrel::fb {

ServiceAnswer ReadServiceAnswer(const unsigned char* buffer, std::size_t size) {
  bool empty_line = false;
  bool waiting = false;
  for (std::size_t pos = 0; pos < size;) {
    const unsigned char item = buffer[pos++];
    if (item == isc_info_end) {
      return empty_line && !waiting ? ServiceAnswer::Finished : ServiceAnswer::Running;
    }
    if (item == isc_info_svc_line) {
      if (size - pos < 2) return ServiceAnswer::Running;
      const std::size_t length = buffer[pos] | (std::size_t{buffer[pos + 1]} << 8);
      pos += 2;
      if (size - pos < length) return ServiceAnswer::Running;
      pos += length;
      // A later line overrides an earlier one.
      empty_line = length == 0;
    } else if (item == isc_info_svc_timeout || item == isc_info_data_not_ready || item == isc_info_truncated) {
      waiting = true;
    } else {
      return ServiceAnswer::Running;
    }
  }
  // No end mark: the answer did not fit.
  return ServiceAnswer::Running;
}

}  // namespace vantrel::fb
