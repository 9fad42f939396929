#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sqlengine/model/firebird_words.h"

namespace vantrel::sqlengine {

// The Firebird parser's keywords as the one generated table of Firebird's
// words holds them (model/firebird_words.h): the kind of a word, the versions
// that reserve a kind, and the name a message gives it. Everything is read at
// compile time or by one hash of the word; a parser sets nothing up.

namespace ib_keywords {

constexpr std::array<std::uint16_t, 256> MakeReservedIn() {
  std::array<std::uint16_t, 256> reserved_in{};
  for (const FirebirdWord& word : kFirebirdWords) {
    if (word.keyword_kind != 0) reserved_in[word.keyword_kind] = word.keyword_reserved_in;
  }
  return reserved_in;
}

// Of the words of one kind, the one that sorts last: "ASCENDING" for the kind
// ASC shares with it.
constexpr std::array<std::string_view, 256> MakeKindNames() {
  std::array<std::string_view, 256> names{};
  for (const FirebirdWord& word : kFirebirdWords) {
    if (word.keyword_kind != 0) names[word.keyword_kind] = word.word;
  }
  return names;
}

}  // namespace ib_keywords

// The versions that reserve each keyword kind (bit n for the
// TIBSQLServerVersionType numbered n), by kind.
inline constexpr std::array<std::uint16_t, 256> kKeywordReservedIn = ib_keywords::MakeReservedIn();
// The name of each keyword kind, empty for a kind no keyword has.
inline constexpr std::array<std::string_view, 256> kKeywordNames = ib_keywords::MakeKindNames();

// The kind of the keyword `word`, compared without case, whichever versions
// reserve it; empty for a word that is no keyword.
inline std::optional<std::uint8_t> KeywordKind(std::string_view word) {
  const FirebirdWord* entry = FindFirebirdWord(word);
  if (entry == nullptr || entry->keyword_kind == 0) return std::nullopt;
  return entry->keyword_kind;
}

}  // namespace vantrel::sqlengine
