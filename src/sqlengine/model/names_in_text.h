#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::sqlengine {

class TCustomObjs;
class TDbObj;

// Calls `found` with every identifier of a body, view query, expression or
// parameter list as the server would store it: bare words upper-cased, quoted
// ones as written. String literals and comments name nothing.
void ForEachName(std::string_view text, const std::function<void(const std::string&)>& found);

// Whether `expression` (a computed column's, a check's, a computed index's)
// names a procedure, a PSQL function or a package of `objs`: the server
// accepts it only once those exist, as stubs and headers at least.
bool CallsRoutine(const TCustomObjs& objs, std::string_view expression);

// The tables and views of `objs` other than `own` that `expression` names,
// each once: what it reads, whether or not the parser could link them when
// it read the expression (a table made later is not linked).
std::vector<const TDbObj*> RelationsNamed(const TCustomObjs& objs, std::string_view expression, const TDbObj* own);

}  // namespace vantrel::sqlengine
