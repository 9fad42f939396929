#include "sqlengine/parser/res_word_list.h"

#include <algorithm>

namespace vantrel::sqlengine {
namespace {

// Words are ASCII; case folding of other bytes is not needed for a match.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first and the last letter and the length tell the words apart well
// enough, and cost the same for every word; the multiplication spreads them.
std::uint32_t HashWord(std::string_view word) {
  if (word.empty()) return 0;
  const auto first = static_cast<std::uint32_t>(static_cast<unsigned char>(Upper(word.front())));
  const auto last = static_cast<std::uint32_t>(static_cast<unsigned char>(Upper(word.back())));
  return ((first << 16 | last << 8 | static_cast<std::uint32_t>(word.size() & 0xFF)) * 2654435761u) >> 16;
}

// `stored` is kept upper-cased; only `word` needs folding.
bool SameWord(std::string_view stored, std::string_view word) {
  if (stored.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Upper(word[i]) != stored[i]) return false;
  }
  return true;
}

// Sorted order of the list, which ignores case.
bool SortsAfter(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                      [](char x, char y) { return Upper(x) < Upper(y); });
}

}  // namespace

TResWordList::TResWordList() { Clear(); }

std::size_t TResWordList::SlotOf(std::string_view word) const {
  const std::size_t mask = FSlots.size() - 1;
  std::size_t slot = HashWord(word) & mask;
  while (FSlots[slot] != kEmptySlot && !SameWord(FWords[FSlots[slot]].Key, word)) slot = (slot + 1) & mask;
  return slot;
}

void TResWordList::Grow() {
  FSlots.assign(FSlots.size() * 2, kEmptySlot);
  for (std::uint32_t i = 0; i < FWords.size(); ++i) FSlots[SlotOf(FWords[i].Key)] = i;
}

void TResWordList::Add(std::string_view word, std::uint8_t kind) {
  if (FSlots[SlotOf(word)] != kEmptySlot) return;
  // At most a quarter full, so a probe ends soon at an empty slot.
  if ((FWords.size() + 1) * 4 > FSlots.size()) Grow();
  FSlots[SlotOf(word)] = static_cast<std::uint32_t>(FWords.size());
  std::uint32_t& name = FNameOfKind[kind];
  if (name == kEmptySlot || SortsAfter(word, FWords[name].Word)) name = static_cast<std::uint32_t>(FWords.size());
  std::string key(word);
  for (char& c : key) c = Upper(c);
  FWords.push_back({std::string(word), std::move(key), kind});
}

void TResWordList::Clear() {
  FWords.clear();
  FSlots.assign(64, kEmptySlot);
  FNameOfKind.fill(kEmptySlot);
}

std::string_view TResWordList::NameOfKind(std::uint8_t kind) const {
  const std::uint32_t index = FNameOfKind[kind];
  return index == kEmptySlot ? std::string_view{} : std::string_view(FWords[index].Word);
}



}  // namespace vantrel::sqlengine
