/*
 * Decides the order, and so the equality, of the keys in the model's lists.
 */
#include "sqlengine/model/obj_list.h"

#include <algorithm>

namespace vantrel::sqlengine {
namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool TKeyLess::operator()(std::string_view a, std::string_view b) const {
  if (!CaseInsensitive) return a < b;
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
    return static_cast<unsigned char>(AsciiUpper(x)) < static_cast<unsigned char>(AsciiUpper(y));
  });
}

}  // namespace vantrel::sqlengine
