#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sqlengine/model/string_hash.h"

namespace vantrel::sqlengine {

class TFldData;

// Columns, parameters or arguments of one object, in the order they were
// added, each owned, found by name (the first of a name wins, as a lookup in
// the script's order would).
class TFieldList {
 public:
  TFieldList();
  ~TFieldList();
  TFieldList(TFieldList&&) noexcept;
  TFieldList& operator=(TFieldList&&) noexcept;

  // Appends `field` and answers it.
  TFldData* Add(std::unique_ptr<TFldData> field);
  TFldData* Find(std::string_view name) const;
  // Takes the first field named `name` out of the list; null when none is.
  std::unique_ptr<TFldData> Take(std::string_view name);
  // Puts `field` at `index` (the end when beyond it) and answers it.
  TFldData* Insert(int index, std::unique_ptr<TFldData> field);
  void Clear();

  int Count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  TFldData& operator[](int index) const { return *items_[static_cast<std::size_t>(index)]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto rbegin() const { return items_.rbegin(); }
  auto rend() const { return items_.rend(); }

 private:
  void Reindex();

  std::vector<std::unique_ptr<TFldData>> items_;
  // Built once the list is long enough for a scan to cost more than a hash.
  std::unique_ptr<TStringMap<TFldData*>> index_;
};

}  // namespace vantrel::sqlengine
