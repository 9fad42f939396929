#pragma once

#include <string>
#include <string_view>

namespace vantrel::sqlengine {

// Two texts that the server takes alike answer equal texts here, so that a
// definition read back from a database and the one a script wrote compare
// equal: runs of blanks and line breaks count as one blank, and none is kept
// next to an operator or bracket. String literals stay as written.
//
// A body (of a procedure, trigger or view query) keeps everything else as
// written: the server stores it so, and a change of case in it is a change.
std::string NormalizedBody(std::string_view text);

// A definition (a column clause, a check, a key, a parameter list) is compared
// as the server understands it: besides the blanks, comments go, letters
// outside quotes count in upper case, and a quoted name that needs no quotes
// counts as the bare name.
std::string NormalizedDefinition(std::string_view text);

}  // namespace vantrel::sqlengine
