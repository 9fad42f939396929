#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vantrel::fuzzing {

// What must hold for every input. Release builds drop assert(), so the targets
// check with this, and a failed check ends the run the way a crash does: the
// fuzzer keeps the input that caused it.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits `input` at its first NUL byte: one input holds two texts (the front
// and the rest), so the fuzzer varies both together.
inline std::string_view TakeField(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view field = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  return field;
}

}  // namespace vantrel::fuzzing
