#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vantrel::sqlengine {

// Lets a hash map keyed by std::string be searched with a string_view, so a
// lookup by a name the parser holds makes no copy.
struct TStringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <class T>
using TStringMap = std::unordered_map<std::string, T, TStringHash, std::equal_to<>>;

}  // namespace vantrel::sqlengine
