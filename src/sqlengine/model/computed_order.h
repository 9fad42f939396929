#pragma once

#include <vector>

namespace vantrel::sqlengine {

class TDbObj;
class TFldData;

// The order a script makes what expressions use. Tables come first, without
// their columns that are ComputedFromOthers; then the routines' stubs and the
// packages' headers, whose parameters may take a column's type; then those
// columns (AfterWhatTheyRead), the other indices and constraints, views and
// the routines' bodies; last the checks (domains' too) and computed indices
// that call a routine (WaitsForRoutineBodies), and the triggers.

// Computed columns that read other tables, in an order the server can add
// them: each after the pending columns of the tables it reads (which may read
// others in turn), otherwise as given; a cycle keeps its order.
std::vector<const TFldData*> AfterWhatTheyRead(std::vector<const TFldData*> pending);

// A check constraint, computed index or domain whose expression (a domain's
// check) calls a procedure, a PSQL function or a package's routine: made (a
// domain's check added) once the routines have their bodies, since the server
// computes an index's keys for the rows there are when it makes the index.
bool WaitsForRoutineBodies(const TDbObj& check_index_or_domain);

}  // namespace vantrel::sqlengine
