#include "sqlengine/parser/res_word_list.h"

#include <algorithm>

namespace vantrel::sqlengine {
namespace {

// Words are ASCII; case folding of other bytes is not needed for a match.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::uint32_t HashWord(std::string_view word) {
  std::uint32_t hash = 2166136261u;  // FNV-1a over the upper-cased bytes
  for (const char c : word) hash = (hash ^ static_cast<unsigned char>(Upper(c))) * 16777619u;
  return hash;
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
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
  while (FSlots[slot] != kEmptySlot && !SameWord(FWords[FSlots[slot]].Word, word)) slot = (slot + 1) & mask;
  return slot;
}

void TResWordList::Grow() {
  FSlots.assign(FSlots.size() * 2, kEmptySlot);
  for (std::uint32_t i = 0; i < FWords.size(); ++i) FSlots[SlotOf(FWords[i].Word)] = i;
}

void TResWordList::Add(std::string_view word, std::uint8_t kind) {
  if (FSlots[SlotOf(word)] != kEmptySlot) return;
  // At most half full, so a probe ends soon at an empty slot.
  if ((FWords.size() + 1) * 2 > FSlots.size()) Grow();
  FSlots[SlotOf(word)] = static_cast<std::uint32_t>(FWords.size());
  std::uint32_t& name = FNameOfKind[kind];
  if (name == kEmptySlot || SortsAfter(word, FWords[name].Word)) name = static_cast<std::uint32_t>(FWords.size());
  FWords.push_back({std::string(word), kind});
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

std::optional<std::uint8_t> TResWordList::Find(std::string_view word) const {
  const std::uint32_t index = FSlots[SlotOf(word)];
  if (index == kEmptySlot) return std::nullopt;
  return FWords[index].Kind;
}

}  // namespace vantrel::sqlengine
