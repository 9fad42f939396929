#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/database_location.h"

namespace vantrel {

// Where the update of one company database stands, written down before each
// step so that a run that dies part-way can be finished or undone by the next.
struct JournalRecord {
  enum class Step {
    Exclusive,  // the database is being (or has been) put into single-user maintenance
    Copying,    // its copy is being taken (the server may hold writes in the delta file)
    Updating,   // the copy is whole; the package runs on the database
    Restoring,  // the database is being put back from the copy
  };
  Step step = Step::Exclusive;
  DatabaseLocation location{};
  std::string copy_file{};  // empty before the copy is named
  bool physical = true;     // the copy is the database file itself, else a transportable backup

  bool operator==(const JournalRecord&) const = default;
};

// The largest journal read back; a longer file is not one this program wrote.
inline constexpr std::size_t kMaxJournalSize = 64 * 1024;

// The record as text ("key=value" lines; line breaks and "%" in values
// written as %0A, %0D and %25) and back; none when the text is no record.
std::string JournalText(const JournalRecord& record);
std::optional<JournalRecord> ParseJournal(std::string_view text);

// The journal file of an installation: one record at most, since the run
// updates one database at a time and only one run works on an installation.
class UpdateJournal {
 public:
  explicit UpdateJournal(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // Replaces the record, on the disk before it returns (file and folder
  // synced). Throws VantrelError.
  void Write(const JournalRecord& record) const;
  // Removes the record. Throws VantrelError.
  void Clear() const;
  // The record a run left; none when there is no file. Throws VantrelError
  // when there is one that cannot be read as a record.
  std::optional<JournalRecord> Read() const;

 private:
  std::string path_;
};

}  // namespace vantrel
