/*
 * Walks the result of a query with a cursor over buffered rows. Open runs the statement and
 * fetches one row, Next and Last pull further rows once the buffer is used up, and the field
 * accessors read the row under the cursor. Running past the end sets the end flag but leaves the
 * cursor on the last row, so its fields stay readable.
 */
#include "platform/firebird/dataset.h"

#include "platform/firebird/client_library.h"

namespace vantrel::fb {

Dataset::Dataset(Database* database, Transaction* transaction) : statement_(database, transaction) {}

void Dataset::SetSQL(std::string text) {
  Close();
  statement_.SetSQL(std::move(text));
}

void Dataset::Open() {
  Close();
  statement_.Execute();
  if (!statement_.ReturnsRows()) {
    statement_.Close();
    throw FbError("The statement returns no rows: " + statement_.SQL());
  }
  active_ = true;
  current_ = 0;
  eof_ = !FetchRow();
}

void Dataset::Close() {
  statement_.Close();
  rows_.clear();
  current_ = 0;
  eof_ = true;
  active_ = false;
}

bool Dataset::FetchRow() {
  if (!statement_.Fetch()) return false;
  // Cleared only after a successful fetch, so the last row survives the end of the result.
  if (uni_directional_) rows_.clear();
  rows_.push_back(statement_.TakeRow());
  return true;
}

void Dataset::First() {
  if (!active_) throw FbError("Dataset is not open");
  if (uni_directional_ && current_ > 0) throw FbError("A uni-directional dataset cannot go back");
  current_ = 0;
  eof_ = rows_.empty();
}

void Dataset::Next() {
  if (!active_) throw FbError("Dataset is not open");
  if (eof_) return;
  // A uni-directional dataset holds one row, so this value makes the test below fail and forces a
  // fetch. Otherwise, with three rows buffered, moving from row 0 to row 1 needs none.
  const size_t buffered = uni_directional_ ? current_ + 1 : rows_.size();
  if (current_ + 1 < buffered || FetchRow()) {
    ++current_;
  } else {
    eof_ = true;
  }
}

void Dataset::Last() {
  if (!active_) throw FbError("Dataset is not open");
  while (FetchRow()) {
    if (uni_directional_) ++current_;
  }
  if (rows_.empty()) return;
  if (!uni_directional_) current_ = rows_.size() - 1;
  eof_ = false;
}

const std::vector<Value>& Dataset::CurrentRow() const {
  if (!active_ || rows_.empty()) throw FbError("Dataset has no current row");
  return uni_directional_ ? rows_.back() : rows_[current_];
}

Field Dataset::Fields(size_t index) const {
  const auto& row = CurrentRow();
  if (index >= row.size()) throw FbError("Field index " + std::to_string(index) + " out of range");
  return Field(statement_.FieldNames()[index], row[index]);
}

Field Dataset::FieldByName(std::string_view name) const { return Fields(statement_.FieldIndex(name)); }

}  // namespace vantrel::fb
