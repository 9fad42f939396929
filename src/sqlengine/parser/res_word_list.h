#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::sqlengine {

// The words a parser knows, each with its token kind: reserved words in upper
// case and the display names of the fixed kinds. Look-up ignores case; a word
// added twice keeps its first kind. Looking up a word costs one hash of it,
// whatever the number of words, and allocates nothing.
class TResWordList {
 public:
  TResWordList();
  ~TResWordList() { Clear(); }
  TResWordList(const TResWordList&) = delete;
  TResWordList& operator=(const TResWordList&) = delete;

  void Add(std::string_view word, std::uint8_t kind);
  void Clear();
  int Count() const { return static_cast<int>(FWords.size()); }

  // The kind of `word`, compared without case; empty when it is not listed.
  std::optional<std::uint8_t> Find(std::string_view word) const {
    const std::uint32_t index = FSlots[SlotOf(word)];
    if (index == kEmptySlot) return std::nullopt;
    return FWords[index].Kind;
  }
  // Of the words with this kind, the one that sorts last (so "ASCENDING" for
  // the kind ASC shares with it); empty when no word has the kind.
  std::string_view NameOfKind(std::uint8_t kind) const;

 private:
  struct Entry {
    std::string Word;  // as added
    std::string Key;   // upper-cased, for the look-up
    std::uint8_t Kind;
  };
  static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFF;

  std::size_t SlotOf(std::string_view word) const;
  void Grow();

  std::vector<Entry> FWords;
  std::vector<std::uint32_t> FSlots;  // open addressing: index into FWords or kEmptySlot
  std::array<std::uint32_t, 256> FNameOfKind;  // index into FWords or kEmptySlot
};

}  // namespace vantrel::sqlengine
