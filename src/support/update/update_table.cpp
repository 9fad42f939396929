/*
 * Keeps update records in a sorted vector with a cursor and a separate end flag. Append and
 * SetSortField share one comparison, so the binary search in Append can rely on the vector being
 * sorted. Reading, moving, adding and deleting first check that the table is open. Changes to the
 * records also reposition the cursor.
 */
#include "support/update/update_table.h"

#include <algorithm>

#include "support/error.h"

namespace vantrel {
namespace {

// Texts are Windows-1251 bytes, one byte a character.
void Cut(std::string& text, std::size_t length) {
  if (text.size() > length) text.resize(length);
}

}  // namespace

void UpdateTable::Open() {
  if (active_) return;
  active_ = true;
  // Numbering restarts only here, so a number freed by Delete is not used again while the table
  // stays open.
  last_rec_id_ = 0;
  First();
}

void UpdateTable::Close() {
  active_ = false;
  records_.clear();
  current_ = 0;
  eof_ = true;
}

void UpdateTable::RequireActive() const {
  if (!active_) throw VantrelError("The update table is not open");
}

// The sort key first, then the record number, which grows with every append:
// equal keys stay in the order of appending whatever the sort field was before.
bool UpdateTable::Before(const UpdateRecord& a, const UpdateRecord& b) const {
  // An empty optional compares less than any number, which puts records without an fID first.
  if (sort_field_ == UpdateSortField::fID) {
    if (a.fID != b.fID) return a.fID < b.fID;
  } else if (a.fFVersion != b.fFVersion) {
    return a.fFVersion < b.fFVersion;
  }
  return a.RecID < b.RecID;
}

void UpdateTable::SetSortField(UpdateSortField field) {
  sort_field_ = field;
  std::sort(records_.begin(), records_.end(),
            [this](const UpdateRecord& a, const UpdateRecord& b) { return Before(a, b); });
  // First throws on a closed table, yet the sort field may be chosen before opening.
  if (active_) First();
}

std::size_t UpdateTable::Count() const {
  RequireActive();
  return records_.size();
}

void UpdateTable::First() {
  RequireActive();
  current_ = 0;
  eof_ = records_.empty();
}

void UpdateTable::Next() {
  RequireActive();
  // Written as a sum because size() - 1 would wrap round on an empty table.
  if (current_ + 1 < records_.size()) {
    ++current_;
  } else {
    eof_ = true;
  }
}

bool UpdateTable::Eof() const {
  RequireActive();
  return eof_;
}

const UpdateRecord& UpdateTable::Current() const {
  RequireActive();
  if (records_.empty()) throw VantrelError("The update table holds no record");
  return records_[current_];
}

const UpdateRecord& UpdateTable::Append(UpdateRecord record) {
  RequireActive();
  // The cuts come before the search for a place, since fFVersion may be the sort key and must be
  // compared as it is stored.
  Cut(record.fName, UpdateRecord::kNameLength);
  Cut(record.fVersion, UpdateRecord::kVersionLength);
  if (record.fRequired) Cut(*record.fRequired, UpdateRecord::kVersionLength);
  if (record.fURL) Cut(*record.fURL, UpdateRecord::kURLLength);
  Cut(record.fChanges, UpdateRecord::kChangesLength);
  Cut(record.fFVersion, UpdateRecord::kFVersionLength);
  record.RecID = ++last_rec_id_;
  // The new record has the highest number, so it lands behind those with an equal key. The
  // returned reference points into the vector and holds only until the records next change.
  const auto place = std::upper_bound(
      records_.begin(), records_.end(), record,
      [this](const UpdateRecord& a, const UpdateRecord& b) { return Before(a, b); });
  const auto inserted = records_.insert(place, std::move(record));
  current_ = static_cast<std::size_t>(inserted - records_.begin());
  eof_ = false;
  return records_[current_];
}

void UpdateTable::Delete() {
  RequireActive();
  if (records_.empty()) throw VantrelError("The update table holds no record");
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(current_));
  // After the erase the same index names the following record. With three records, deleting index
  // 2 leaves two and moves the cursor to 1.
  if (current_ >= records_.size() && current_ > 0) --current_;
  eof_ = records_.empty();
}

void ClearMemData(UpdateTable& table, [[maybe_unused]] bool detach) {
  if (!table.Active()) table.Open();
  table.First();
  while (!table.IsEmpty()) table.Delete();
}

}  // namespace vantrel
