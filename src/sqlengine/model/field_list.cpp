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
    index_ = std::make_unique<TStringMap<TFldData*>>();
    for (const auto& item : items_) index_->try_emplace(item->Name(), item.get());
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

void TFieldList::Clear() {
  index_.reset();
  items_.clear();
}

}  // namespace vantrel::sqlengine
