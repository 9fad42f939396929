#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" fill), no line breaks.
std::string Base64Encode(std::string_view bytes);

// Decodes groups of four characters; a third or fourth "=" ends a group early.
// Raises VantrelError "Invalid Base64 Character" for any character that is not
// a Base64 digit, for "=" in the first two places of a group, and for a final
// group of one character.
std::string Base64Decode(std::string_view text);

}  // namespace vantrel
