#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/value.h"

namespace vantrel::sqlengine {

// A statement parameter: its name as written after the colon, and its value.
struct TParam {
  std::string Name;
  fb::Value Value;

  bool IsNull() const { return fb::IsNull(Value); }
  void Clear() { Value = fb::Value(); }
};

// The parameters of a query, in order of appearance in its text; the n-th one
// feeds the n-th placeholder. A name may appear more than once.
class TParams {
 public:
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TParam& operator[](int index) { return FItems.at(static_cast<size_t>(index)); }
  const TParam& operator[](int index) const { return FItems.at(static_cast<size_t>(index)); }
  TParam& Add(std::string name);
  // The first parameter of that name (without regard to case), or null.
  TParam* FindParam(std::string_view name);
  // As FindParam; throws VantrelError when there is none.
  TParam& ParamByName(std::string_view name);

 private:
  std::vector<TParam> FItems;
};

}  // namespace vantrel::sqlengine
