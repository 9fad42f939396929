/*
 * Keeps fields in order in a vector and adds a hash index by name once there are 16. Both lookup
 * ways must answer the first field of a name, so the index keeps the earliest entry and is rebuilt
 * when positions change. A field needs its final name before it is added, as the index isn't told
 * of a later renaming.
 */
#include "sqlengine/model/field_list.h"

#include <algorithm>

#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {
namespace {

// Below this many fields a scan is cheaper than keeping a hash index.
constexpr std::size_t kIndexedCount = 16;

}  // namespace

TFieldList::TFieldList() = default;
TFieldList::~TFieldList() = default;
TFieldList::TFieldList(TFieldList&&) noexcept = default;
TFieldList& TFieldList::operator=(TFieldList&&) noexcept = default;

TFldData* TFieldList::Add(std::unique_ptr<TFldData> field) {
  TFldData* added = items_.emplace_back(std::move(field)).get();
  if (index_) {
    index_->try_emplace(added->Name(), added);
  } else if (items_.size() >= kIndexedCount) {
    Reindex();
  }
  return added;
}

TFldData* TFieldList::Find(std::string_view name) const {
  if (index_) {
    auto it = index_->find(name);
    return it == index_->end() ? nullptr : it->second;
  }
  auto it = std::find_if(items_.begin(), items_.end(),
                         [name](const auto& item) { return item->Name() == name; });
  return it == items_.end() ? nullptr : it->get();
}

std::unique_ptr<TFldData> TFieldList::Take(std::string_view name) {
  auto it = std::find_if(items_.begin(), items_.end(), [name](const auto& item) { return item->Name() == name; });
  if (it == items_.end()) return nullptr;
  std::unique_ptr<TFldData> taken = std::move(*it);
  items_.erase(it);
  // With two fields of one name, taking the first makes the second the one Find must answer, so
  // the index is rebuilt.
  Reindex();
  return taken;
}

TFldData* TFieldList::Insert(int index, std::unique_ptr<TFldData> field) {
  // Clamps the place: in a list of 5, index -3 becomes 0 and 99 becomes 5.
  const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), items_.size());
  TFldData* inserted = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(field))->get();
  Reindex();
  return inserted;
}

void TFieldList::Reindex() {
  index_.reset();
  if (items_.size() < kIndexedCount) return;
  index_ = std::make_unique<TStringMap<TFldData*>>();
  // try_emplace leaves an existing entry alone, so the first of a name wins.
  for (const auto& item : items_) index_->try_emplace(item->Name(), item.get());
}

void TFieldList::Clear() {
  index_.reset();
  items_.clear();
}

}  // namespace vantrel::sqlengine
