#pragma once

#include <ostream>

#include "app/command_line.h"
#include "app/host.h"
#include "support/config/settings.h"
#include "support/trace/trace_log.h"

namespace vantrel {

// Exit statuses of a check, as package managers give them for "check-update".
inline constexpr int kCheckNothingToUpdate = 0;
inline constexpr int kCheckFailed = 1;
inline constexpr int kCheckUpdatesAvailable = 100;

// Answers "what would be updated?" without updating: discovery (recording
// nothing and leaving the server running), catalogue loading and evaluation as
// in a run, with the package named first among `command_line`'s arguments.
// Nothing is written anywhere: no registry value, no file, no database (the
// system database is only read) and no report to the vendor's log endpoint.
// Prints on `out` (UTF-8) one line per update record, in the order a run would
// take them, fields separated by tabs:
//   <product name> <version> <module type> <package address>
// each followed by one line per company database the run would update, with an
// empty first field:
//   "" <connection string> <version of the database>
// A failure goes to `host` as the run reports it (the code's text and its
// detail in an error box) and gives kCheckFailed. `trace` receives what
// discovery found, the catalogue loading's progress and the outcome.
int RunUpdateCheck(const CommandLine& command_line, const Settings& settings, Host& host, std::ostream& out,
                   const TraceSink& trace = {});

}  // namespace vantrel
