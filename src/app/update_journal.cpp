/*
 * Turns a journal record into "key=value" lines and back, and keeps that text in one file on disk.
 * Write formats the record through JournalText and replaces the file; Read takes the file through
 * ParseJournal, which accepts a text whole or not at all. Escaping keeps each value on one line,
 * so the parser can split at line breaks first and unescape afterwards.
 */
#include "app/update_journal.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/files/file_writing.h"

namespace vantrel {
namespace {

// Indexed by the number of JournalRecord::Step, so the order must match the enum; these words are
// also what a journal already on disk contains.
constexpr std::string_view kStepNames[] = {"exclusive", "copying", "updating", "restoring"};

std::string Escaped(std::string_view value) {
  std::string text;
  for (const char c : value) {
    if (c == '%') text += "%25";
    else if (c == '\n') text += "%0A";
    else if (c == '\r') text += "%0D";
    else text += c;
  }
  return text;
}

// Accepts just the three codes Escaped writes, in upper case: "50%25" gives "50%", while "%0a" or
// a "%" cut off at the end gives none.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      value += text[i];
      continue;
    }
    const std::string_view code = text.substr(i + 1, 2);
    if (code == "25") value += '%';
    else if (code == "0A") value += '\n';
    else if (code == "0D") value += '\r';
    else return std::nullopt;
    i += 2;
  }
  return value;
}

}  // namespace

std::string JournalText(const JournalRecord& record) {
  std::string text = "step=" + std::string(kStepNames[static_cast<int>(record.step)]) + "\n";
  const auto line = [&](const char* key, const std::string& value) { text += std::string(key) + "=" + Escaped(value) + "\n"; };
  line("connection", record.location.connection);
  line("service", record.location.service);
  line("server_file", record.location.server_file);
  line("local_file", record.location.local_file);
  line("copy_file", record.copy_file);
  line("copy_kind", record.physical ? "file" : "transportable");
  return text;
}

// Lines may come in any order, a repeated key takes its last value, and an unknown key is skipped
// once its value unescapes.
std::optional<JournalRecord> ParseJournal(std::string_view text) {
  if (text.size() > kMaxJournalSize) return std::nullopt;
  JournalRecord record;
  bool has_step = false, has_connection = false, has_server_file = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // a record ends with its line break
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, equals);
    const std::optional<std::string> value = Unescaped(line.substr(equals + 1));
    if (!value) return std::nullopt;
    if (key == "step") {
      has_step = false;
      // The position of the matching name is the enum value, so "updating" at index 2 becomes
      // Step::Updating.
      for (std::size_t i = 0; i < std::size(kStepNames); ++i) {
        if (*value == kStepNames[i]) {
          record.step = static_cast<JournalRecord::Step>(i);
          has_step = true;
        }
      }
      if (!has_step) return std::nullopt;
    } else if (key == "connection") {
      record.location.connection = *value;
      has_connection = true;
    } else if (key == "service") {
      record.location.service = *value;
    } else if (key == "server_file") {
      record.location.server_file = *value;
      has_server_file = true;
    } else if (key == "local_file") {
      record.location.local_file = *value;
    } else if (key == "copy_file") {
      record.copy_file = *value;
    } else if (key == "copy_kind") {
      if (*value != "file" && *value != "transportable") return std::nullopt;
      record.physical = *value == "file";
    }
  }
  // Empty text also ends here, having set none of the three. The other keys may be missing and
  // then keep the record's defaults.
  if (!has_step || !has_connection || !has_server_file) return std::nullopt;
  return record;
}

void UpdateJournal::Write(const JournalRecord& record) const {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  StagedFile file(path_, 0600);
  file.Append(JournalText(record));
  // The content reaches the disk before Commit, and the folder is synced after it, so that a crash
  // does not leave the new name without its data.
  file.Sync();
  file.Commit();
  SyncFolderOf(path_);
}

void UpdateJournal::Clear() const {
  if (::unlink(path_.c_str()) != 0) {
    // No file means the record is already gone, so clearing twice is harmless.
    if (errno == ENOENT) return;
    throw VantrelError("cannot remove " + path_ + ": " + std::strerror(errno));
  }
  SyncFolderOf(path_);
}

std::optional<JournalRecord> UpdateJournal::Read() const {
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return std::nullopt;
  std::optional<JournalRecord> record = ParseJournal(ReadRegularFile(path_, kMaxJournalSize));
  // An unreadable record throws instead of counting as none, since none would tell the caller that
  // no update was interrupted.
  if (!record) throw VantrelError(path_ + ": not a journal of this program");
  return record;
}

}  // namespace vantrel
