#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/time/date_time.h"

namespace vantrel {

// One product to update, as catalogue evaluation selects it.
struct UpdateRecord {
  int RecID = 0;                // record number, given by the table on append
  std::optional<int> fID;       // the product's identifier; empty when the catalogue has none
  int fSubID = 0;               // module type
  std::string fName;            // at most kNameLength characters
  std::string fVersion;         // at most kVersionLength
  // The one version a company database or executable must have for the record
  // to be selected (the catalogue's `required`), at most kVersionLength; none
  // when the catalogue names none.
  std::optional<std::string> fRequired;
  std::optional<DateTime> fDate;
  std::optional<std::string> fURL;  // at most kURLLength; null when the catalogue names no package
  std::string fChanges;         // at most kChangesLength
  std::string fFVersion;        // version sort key, at most kFVersionLength

  static constexpr std::size_t kNameLength = 100;
  static constexpr std::size_t kVersionLength = 20;
  static constexpr std::size_t kURLLength = 150;
  static constexpr std::size_t kChangesLength = 4096;
  static constexpr std::size_t kFVersionLength = 25;
};

enum class UpdateSortField { fID, fFVersion };

// The in-memory table of update records: an ordered list with a cursor.
// Records are kept in the order of the sort field (ascending; an empty fID before
// any number, fFVersion in byte order); records with equal keys keep the order in
// which they were appended. A closed table holds no records; using the records
// of a closed table is an error (VantrelError).
class UpdateTable {
 public:
  bool Active() const { return active_; }
  // Opening starts the record numbers again from 1; opening an open table does nothing.
  void Open();
  // Drops every record.
  void Close();

  UpdateSortField SortField() const { return sort_field_; }
  // Re-orders the records by `field` and moves to the first one.
  void SetSortField(UpdateSortField field);

  std::size_t Count() const;
  bool IsEmpty() const { return Count() == 0; }
  // Moves to the first record; Eof when there is none.
  void First();
  // Moves to the next record; from the last one it stays there and Eof becomes true.
  void Next();
  bool Eof() const;
  const UpdateRecord& Current() const;

  // Adds `record` with its texts cut to the field lengths and the next record
  // number, at its place in the sort order, and moves to it.
  const UpdateRecord& Append(UpdateRecord record);
  // Deletes the current record; the cursor moves to the record that followed it,
  // or to the new last one.
  void Delete();

 private:
  void RequireActive() const;
  bool Before(const UpdateRecord& a, const UpdateRecord& b) const;

  bool active_ = false;
  UpdateSortField sort_field_ = UpdateSortField::fID;
  std::vector<UpdateRecord> records_;
  std::size_t current_ = 0;
  bool eof_ = true;
  int last_rec_id_ = 0;
};

// Leaves `table` open and empty, deleting its records one by one from the first.
// `detach` would keep display controls from following each deletion; no control
// ever shows this table here, so there is nothing to detach.
void ClearMemData(UpdateTable& table, bool detach);

}  // namespace vantrel
