/*
 * Decides whether a name can stand bare in a statement for a given server version, and writes it
 * in double quotes if not. The spelling is tested first, then the Firebird word list, whose
 * entries hold one bit for each version that reserves the word.
 */
#include "sqlengine/model/identifier_quoting.h"

#include <algorithm>
#include <cstdint>

#include "sqlengine/model/firebird_words.h"

namespace vantrel::sqlengine {
namespace {

// The listed word spelt exactly as `word`, case included.
const FirebirdWord* FindWord(std::string_view word) {
  // The lookup's result is compared again, so an entry spelt differently from the given word does
  // not count.
  const FirebirdWord* entry = FindFirebirdWord(word);
  return entry != nullptr && entry->word == word ? entry : nullptr;
}

std::uint16_t VersionBit(TIBSQLServerVersionType version) {
  // The version's enum value is the bit's index: value 3 gives the mask 8.
  return static_cast<std::uint16_t>(1u << version);
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

bool IsBareNameChar(char c) {
  return IsUpperLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

}  // namespace

bool IsReservedKeyword(std::string_view word, TIBSQLServerVersionType version) {
  const FirebirdWord* entry = FindWord(word);
  return entry && (entry->keyword_reserved_in & VersionBit(version));
}

std::string QuotedIdentifier(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted += '"';
  for (const char c : name) {
    quoted += c;
    // A"B becomes "A""B".
    if (c == '"') quoted += '"';
  }
  quoted += '"';
  return quoted;
}

std::string QuotedIfNeeded(std::string_view name, TIBSQLServerVersionType version) {
  return NeedsQuoting(name, version) ? QuotedIdentifier(name) : std::string(name);
}

bool NeedsQuoting(std::string_view name, TIBSQLServerVersionType version) {
  if (name.empty()) return false;
  if (!IsUpperLetter(name.front())) return true;
  // Starting at the second character is valid because an empty name has already returned. Lower
  // case fails here, so Abc is quoted and keeps its case.
  if (!std::all_of(name.begin() + 1, name.end(), IsBareNameChar)) return true;
  const FirebirdWord* entry = FindWord(name);
  return entry && ((entry->keyword_reserved_in | entry->further_reserved_in) & VersionBit(version));
}

}  // namespace vantrel::sqlengine
