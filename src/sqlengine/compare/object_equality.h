#pragma once

#include <string>

namespace vantrel::sqlengine {

class TDmnData;
class TFldData;
class TPkgData;
class TPrcData;
class TTrgData;
class TViwData;

// Whether two models' objects of one name define the same thing, by their
// definitions as the server understands them (letter case outside quotes,
// blanks, quoting and comments do not count) and their bodies and queries as
// the server stores them (only blanks do not count).
bool SameColumn(const TFldData& a, const TFldData& b);
bool SameDomain(const TDmnData& a, const TDmnData& b);
bool SameView(const TViwData& a, const TViwData& b);
// Procedures and PSQL functions alike.
bool SameProcedure(const TPrcData& a, const TPrcData& b);
bool SameParameters(const TPrcData& a, const TPrcData& b);
// A package's header (its routines' declarations), and its body.
bool SameHeader(const TPkgData& a, const TPkgData& b);
bool SameBody(const TPkgData& a, const TPkgData& b);
// Table, events, position and state: what only a new trigger can change.
bool SameTriggerHeader(const TTrgData& a, const TTrgData& b);
bool SameBody(const TTrgData& a, const TTrgData& b);

// Two creation texts (of a key, index, external function ...) by the rules
// for definitions.
bool SameDefinition(const std::string& a, const std::string& b);

}  // namespace vantrel::sqlengine
