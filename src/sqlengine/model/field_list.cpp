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
  TFldData* added = FItems.emplace_back(std::move(field)).get();
  if (FIndex) {
    FIndex->try_emplace(added->Name(), added);
  } else if (FItems.size() >= kIndexedCount) {
    Reindex();
  }
  return added;
}

TFldData* TFieldList::Find(std::string_view name) const {
  if (FIndex) {
    auto it = FIndex->find(name);
    return it == FIndex->end() ? nullptr : it->second;
  }
  auto it = std::find_if(FItems.begin(), FItems.end(),
                         [name](const auto& item) { return item->Name() == name; });
  return it == FItems.end() ? nullptr : it->get();
}

std::unique_ptr<TFldData> TFieldList::Take(std::string_view name) {
  auto it = std::find_if(FItems.begin(), FItems.end(), [name](const auto& item) { return item->Name() == name; });
  if (it == FItems.end()) return nullptr;
  std::unique_ptr<TFldData> taken = std::move(*it);
  FItems.erase(it);
  Reindex();
  return taken;
}

TFldData* TFieldList::Insert(int index, std::unique_ptr<TFldData> field) {
  const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), FItems.size());
  TFldData* inserted = FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), std::move(field))->get();
  Reindex();
  return inserted;
}

void TFieldList::Reindex() {
  FIndex.reset();
  if (FItems.size() < kIndexedCount) return;
  FIndex = std::make_unique<TStringMap<TFldData*>>();
  for (const auto& item : FItems) FIndex->try_emplace(item->Name(), item.get());
}

void TFieldList::Clear() {
  FIndex.reset();
  FItems.clear();
}

}  // namespace vantrel::sqlengine
