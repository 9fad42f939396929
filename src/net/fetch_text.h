#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

// Bodies above this size are no catalogue or other short text we ask for.
inline constexpr std::size_t kMaxFetchedTextSize = 16 * 1024 * 1024;

// GETs `url` (http or https, certificates verified, redirects not followed) and
// gives back the body of a 2xx answer, byte for byte. Anything else gives empty
// text: no connection, a failed certificate check, a redirect or another status,
// a stalled transfer, a body above kMaxFetchedTextSize. The caller treats a source
// that cannot be reached as one with nothing to say; `failure` then says why
// (it is emptied on success). Blocks until the answer is in. Throws
// VantrelError only when no request can be made at all.
std::string FetchText(const std::string& url, std::string& failure);

}  // namespace vantrel
