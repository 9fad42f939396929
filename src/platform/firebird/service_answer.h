#pragma once

#include <cstddef>

namespace vantrel::fb {

// What one answer of the services manager to a request for a line of output
// says about the action it carries out.
enum class ServiceAnswer { Running, Finished };

// Reads an answer buffer of `size` bytes: items of a line (two length bytes,
// then its text) and of one-byte flags (time-out, data not ready, truncated)
// up to the end mark. The action has ended when the server hands out an empty
// line without a flag saying it only gave up waiting; anything unexpected,
// cut short or running past the buffer counts as still running, so the caller
// asks again.
ServiceAnswer ReadServiceAnswer(const unsigned char* buffer, std::size_t size);

}  // namespace vantrel::fb
