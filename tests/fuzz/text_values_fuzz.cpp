// Short texts from the catalogue and the databases: compact dates, version
// texts and connection strings. Input: two NUL-separated texts.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "support/time/compact_date.h"
#include "support/text/database_path.h"
#include "support/text/versions.h"

using namespace vantrel;
using fuzzing::Require;

// Input without a NUL is valid too; a parser reading past its text, or throwing, ends the run just
// as a failed Require does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzzing::AsText(data, size);
  const std::string_view a = fuzzing::TakeField(input);
  const std::string_view b = input;

  constexpr DateTime kFallback{12345.0};
  const DateTime date = ParseCompactDate(a, kFallback);
  // The fallback's serial stands for a refused text, so any other serial means a date was read,
  // and that takes at least seven characters.
  Require(date.Serial() == kFallback.Serial() || a.size() >= 7, "a date is read from fewer than seven characters");

  Require(CompareVersions(a, a) == 0, "a version differs from itself");
  // Plain negation works only if both orders give results of the same size, such as 1 and -1.
  Require(CompareVersions(a, b) == -CompareVersions(b, a), "version order is not antisymmetric");
  const std::string key = VersionSortKey(a);
  Require(key.size() >= 23, "a sort key lost a field");

  int kind = 0;
  std::string host, file;
  const bool parsed = ParseDatabasePath(a, kind, host, file);
  // Kind -1 goes with a false return and 0 to 3 with a true one.
  Require(parsed == (kind != -1) && kind >= -1 && kind <= 3, "connection string kind out of range");
  Require(parsed || (host.empty() && file.empty()), "an unrecognised connection string left parts behind");
  Require(host.size() + file.size() <= a.size(), "connection string parts longer than the string");
  return 0;
}
