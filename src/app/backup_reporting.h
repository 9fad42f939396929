#pragma once

#include <functional>
#include <string>

#include "support/trace/trace_log.h"

namespace vantrel {

// Where the safety net around a company database's update (its exclusive use,
// its copy, its restore) shows its progress and reports what it did.
struct BackupReporting {
  TraceSink trace{};
  std::function<void(const std::string&)> show_status{};  // the window's status caption
  std::string stage_caption{};  // shown again once a copy or a restore is done
  std::function<void()> process_messages{};
  std::function<void(const std::string&)> remote_log{};  // one line to the vendor's log
};

}  // namespace vantrel
