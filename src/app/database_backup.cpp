#include "app/database_backup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/database_exclusive_use.h"
#include "app/database_query.h"
#include "app/installation_paths.h"
#include "platform/firebird/database.h"
#include "platform/firebird/database_header.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/service_manager.h"
#include "support/error.h"
#include "support/files/file_descriptor.h"
#include "support/files/file_writing.h"
#include "support/files/staged_file_names.h"
#include "support/text/texts.h"

namespace vantrel {
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// How long a restore waits for the server to let go of the database's file
// after a full shutdown, which closes it before it returns.
constexpr auto kFileReleaseWait = std::chrono::seconds(5);

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

void RemoveQuietly(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
}

std::string Seconds(Clock::duration took) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(took).count());
  return text;
}

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

std::uintmax_t FreeBytes(const std::string& folder) {
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) != 0) throw VantrelError(folder + ": " + std::strerror(errno));
  return static_cast<std::uintmax_t>(space.f_bavail) * space.f_frsize;
}

// The room a copy of `size` bytes needs in `folder`; VantrelError with both
// figures when it is not there.
void RequireRoom(const std::string& folder, std::uintmax_t size, const char* what) {
  const std::uintmax_t free = FreeBytes(folder);
  if (free < size) {
    throw VantrelError(std::string("not enough free space for ") + what + " in " + folder + ": " +
                       std::to_string(size) + " bytes needed, " + std::to_string(free) + " free");
  }
}

// A copy of the database file is usable alone: a header page with no backup
// in progress, the size of the file it came from, and whole pages.
void CheckFileCopy(const std::string& file, std::uintmax_t expected_size) {
  const FileDescriptor copy(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (copy.get() < 0 || ::fstat(copy.get(), &status) != 0) throw VantrelError(file + ": " + std::strerror(errno));
  const std::optional<fb::DatabaseHeader> header = fb::DatabaseHeader::OfFile(copy.get());
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (!header || header->backup_state != fb::DatabaseHeader::BackupState::Normal || size != expected_size ||
      size % header->page_size != 0) {
    throw VantrelError(file + ": the copy is not a whole database (" + std::to_string(size) + " of " +
                       std::to_string(expected_size) + " bytes)");
  }
}

// Waits until no process has the database file open (the server holds a lock
// on every database file it has open) and keeps it so for as long as the
// returned descriptor is open: a server that tried to open the old file now
// would fail rather than write to a file about to be replaced.
std::unique_ptr<FileDescriptor> HoldUnusedFile(const std::string& file) {
  auto held = std::make_unique<FileDescriptor>(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (held->get() < 0) throw VantrelError(file + ": " + std::strerror(errno));
  const Clock::time_point deadline = Clock::now() + kFileReleaseWait;
  while (::flock(held->get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) throw VantrelError(file + ": " + std::strerror(errno));
    if (Clock::now() >= deadline) throw VantrelError(file + ": the database server still has the file open");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return held;
}

// Owner, group and mode of the database file for `file`, as far as this
// process may give them.
void TakeOwnershipOf(const std::string& database_file, const std::string& file) {
  struct stat original {};
  if (::stat(database_file.c_str(), &original) != 0) return;
  if (::chown(file.c_str(), original.st_uid, original.st_gid) != 0 && errno != EPERM) return;
  ::chmod(file.c_str(), original.st_mode & 07777);
}

void SyncFile(const std::string& file) {
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0) throw VantrelError(file + ": " + std::strerror(errno));
}

}  // namespace

DatabaseBackupPlan BackupPlanFromSettings(bool enabled, const std::string& folder, bool keep,
                                          const std::string& update_dir) {
  DatabaseBackupPlan plan;
  plan.enabled = enabled;
  plan.folder = WithTrailingDelimiter(folder.empty() ? update_dir + "backup" : folder);
  plan.keep = keep;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  plan.run_name = std::string(stamp) + "-" + std::to_string(getpid());
  return plan;
}

std::string TransportableCopyName(const std::string& copy_file) { return ChangeFileExt(copy_file, ".fbk"); }

DatabaseBackups::DatabaseBackups(DatabaseBackupPlan plan, BackupReporting reporting)
    : plan_(std::move(plan)), reporting_(std::move(reporting)) {}

std::optional<DatabaseBackupCopy> DatabaseBackups::PlanCopy(const DatabaseLocation& location) {
  if (!plan_.enabled) return std::nullopt;
  if (location.local_file.empty()) {
    const std::string line = "database backup skipped: " + location.connection + " is on another host";
    TraceTo(reporting_.trace, line);
    if (reporting_.remote_log) reporting_.remote_log(line);
    return std::nullopt;
  }
  PrepareFolder(location.local_file);
  DatabaseBackupCopy copy{.location = location,
                          .file = FreeName(fs::path(location.local_file).stem().string()),
                          .physical = true,
                          .database_size = SizeOf(location.local_file)};
  RequireRoom(plan_.folder, copy.database_size, "the copy");
  RequireRoom(FolderOf(location.local_file), copy.database_size, "a restore beside the database");
  return copy;
}

void DatabaseBackups::Take(fb::Database& database, DatabaseBackupCopy& copy) {
  TraceTo(reporting_.trace, "database backup of " + copy.location.connection + " into " + copy.file + " (" +
                                std::to_string(copy.database_size) + " bytes)");
  const Clock::time_point started = Clock::now();
  try {
    const FileDescriptor database_file(::open(copy.location.local_file.c_str(), O_RDONLY | O_CLOEXEC));
    int backup_state = -1;
    ForEachRow(database, "select MON$BACKUP_STATE as STATE from MON$DATABASE",
               [&](const fb::Dataset& row) { backup_state = static_cast<int>(row.FieldByName("STATE").AsInteger()); });
    // The file copy needs the file and the database in no backup of someone
    // else's; otherwise the server writes a transportable copy.
    if (database_file.get() >= 0 && backup_state == 0) {
      TakeFileCopy(database, database_file.get(), copy);
    } else {
      TraceTo(reporting_.trace, std::string("database backup: ") +
                                    (database_file.get() < 0 ? "the file cannot be read here"
                                                             : "the database is in a backup already") +
                                    ", the server writes a transportable copy");
      TakeTransportableCopy(copy);
    }
  } catch (const std::exception&) {
    ShowStatus(reporting_.stage_caption);
    throw;
  }
  ShowStatus(reporting_.stage_caption);
  TraceTo(reporting_.trace, "database backup done in " + Seconds(Clock::now() - started) + ": " + copy.file + " (" +
                                std::to_string(SizeOf(copy.file)) + " bytes)");
}

// The main file stays as it is between BEGIN BACKUP and END BACKUP (the
// server keeps every change in the delta file and merges it afterwards), so a
// plain copy of it taken in between is a consistent database; only its
// header still says a backup is in progress, which the copy's own header is
// cleared of.
void DatabaseBackups::TakeFileCopy(fb::Database& database, int database_fd, const DatabaseBackupCopy& copy) {
  ExecuteCommitted(database, "alter database begin backup");
  using HeaderBytes = std::array<unsigned char, fb::DatabaseHeader::kReadSize>;
  const auto read_header = [&](HeaderBytes& bytes) {
    return ::pread(database_fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  };
  HeaderBytes header{}, header_after{};
  std::uintmax_t copied_size = 0;
  try {
    struct stat status {};
    if (!read_header(header) || ::fstat(database_fd, &status) != 0 ||
        fb::DatabaseHeader::Read(header).value_or(fb::DatabaseHeader{}).backup_state !=
            fb::DatabaseHeader::BackupState::Stalled) {
      throw VantrelError(copy.location.local_file + ": the server did not hold its writes for the copy");
    }
    copied_size = static_cast<std::uintmax_t>(status.st_size);
    StagedFile staged(copy.file, 0600);
    staged.AppendFileContent(database_fd, Progress(Text(TextId::BackingUpDatabase), copy.database_size));
    if (!read_header(header_after) || header_after != header || ::fstat(database_fd, &status) != 0 ||
        static_cast<std::uintmax_t>(status.st_size) != copied_size) {
      throw VantrelError(copy.location.local_file + ": the file changed while it was copied");
    }
    fb::DatabaseHeader::ClearStalledBackup(header);
    staged.WriteAt(0, {reinterpret_cast<const char*>(header.data()), header.size()});
    staged.Sync();
    if (!staged.CommitWithoutReplacing()) throw VantrelError(copy.file + ": the name is taken");
  } catch (...) {
    try {
      ExecuteCommitted(database, "alter database end backup");
    } catch (const std::exception& error) {
      TraceTo(reporting_.trace, std::string("database backup: END BACKUP failed: ") + error.what());
    }
    throw;
  }
  try {
    ExecuteCommitted(database, "alter database end backup");
    SyncFolderOf(copy.file);
    CheckFileCopy(copy.file, copied_size);
  } catch (...) {
    RemoveQuietly(copy.file);
    throw;
  }
}

void DatabaseBackups::TakeTransportableCopy(DatabaseBackupCopy& copy) {
  CheckServerMayWrite(copy.location.local_file);
  copy.physical = false;
  copy.file = TransportableCopyName(copy.file);
  try {
    fb::ServiceManager server(plan_.login.client_library, copy.location.service, plan_.login.user,
                              plan_.login.password);
    const auto progress = Progress(Text(TextId::BackingUpDatabase), copy.database_size);
    server.LogicalBackup(copy.location.server_file, copy.file, [&] { progress(SizeOf(copy.file)); });
    // The server writes with modes of its own: the copy is for no one else to read.
    ::chmod(copy.file.c_str(), 0600);
    SyncFile(copy.file);
    SyncFolderOf(copy.file);
    if (SizeOf(copy.file) == 0) throw VantrelError(copy.file + ": the server wrote an empty copy");
  } catch (...) {
    RemoveQuietly(copy.file);
    throw;
  }
}

void DatabaseBackups::Restore(const DatabaseBackupCopy& copy, ExclusiveUse& use) {
  TraceTo(reporting_.trace, "database restore of " + copy.location.connection + " from " + copy.file);
  const Clock::time_point started = Clock::now();
  std::error_code missing;
  if (!fs::is_regular_file(copy.file, missing)) throw VantrelError(copy.file + ": the copy is gone");
  RemoveAbandonedStagedFiles(FolderOf(copy.location.local_file));
  try {
    if (copy.physical) {
      RestoreFileCopy(copy, use);
    } else {
      RestoreTransportableCopy(copy, use);
    }
  } catch (const std::exception&) {
    ShowStatus(reporting_.stage_caption);
    throw;
  }
  ShowStatus(reporting_.stage_caption);
  TraceTo(reporting_.trace, "database restore done in " + Seconds(Clock::now() - started));
}

void DatabaseBackups::RestoreFileCopy(const DatabaseBackupCopy& copy, ExclusiveUse& use) {
  const std::string& database_file = copy.location.local_file;
  const FileDescriptor source(::open(copy.file.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) throw VantrelError(copy.file + ": " + std::strerror(errno));
  StagedFile staged(database_file, 0600);
  staged.AppendFileContent(source.get(), Progress(Text(TextId::RestoringDatabase), copy.database_size));
  staged.Sync();
  use.CloseFile();
  const std::unique_ptr<FileDescriptor> held = HoldUnusedFile(database_file);
  staged.Commit();
  SyncFolderOf(database_file);
}

void DatabaseBackups::RestoreTransportableCopy(const DatabaseBackupCopy& copy, ExclusiveUse& use) {
  const std::string& database_file = copy.location.local_file;
  // A staged file's name, so that one a killed run leaves is known for whose it was.
  std::string staged = StagedFileTemplate(database_file);
  staged.replace(staged.size() - 6, 6, "fbkrst");
  RemoveQuietly(staged);
  try {
    fb::ServiceManager server(plan_.login.client_library, copy.location.service, plan_.login.user,
                              plan_.login.password);
    const auto progress = Progress(Text(TextId::RestoringDatabase), copy.database_size);
    server.LogicalRestore(copy.file, staged, [&] { progress(SizeOf(staged)); });
    TakeOwnershipOf(database_file, staged);
    SyncFile(staged);
    use.CloseFile();
    const std::unique_ptr<FileDescriptor> held = HoldUnusedFile(database_file);
    std::error_code error;
    fs::rename(staged, database_file, error);
    if (error) throw VantrelError(staged + ": " + error.message());
    use.ReplacedByOnlineFile();
    SyncFolderOf(database_file);
  } catch (...) {
    RemoveQuietly(staged);
    throw;
  }
}

void DatabaseBackups::Discard(const DatabaseBackupCopy& copy) {
  if (plan_.keep) {
    TraceTo(reporting_.trace, "database backup kept: " + copy.file);
    return;
  }
  std::error_code error;
  fs::remove(copy.file, error);
  TraceTo(reporting_.trace, error ? "database backup could not be removed: " + copy.file + " (" + error.message() + ")"
                                  : "database backup removed: " + copy.file);
}

void DatabaseBackups::DiscardUnfinished(const std::string& copy_file) {
  RemoveQuietly(copy_file);
  RemoveQuietly(TransportableCopyName(copy_file));
  RemoveAbandonedStagedFiles(FolderOf(copy_file));
}

// The folder holds copies of company data: no one but its owner and group
// (the database file's, so that its server can write a transportable copy
// there) may enter it, and a folder that lets others in is closed to them on
// every run.
void DatabaseBackups::PrepareFolder(const std::string& database_file) const {
  const auto refuse = [&](const std::string& reason) { throw VantrelError(plan_.folder + ": " + reason); };
  std::error_code error;
  if (!fs::is_directory(plan_.folder, error)) {
    if (!fs::create_directories(plan_.folder, error) || error) refuse(error ? error.message() : "not a folder");
    struct stat database {};
    if (::stat(database_file.c_str(), &database) == 0 &&
        ::chown(plan_.folder.c_str(), static_cast<uid_t>(-1), database.st_gid) != 0) {
      TraceTo(reporting_.trace, "database backup folder: the database's group could not be given to " + plan_.folder);
    }
    ::chmod(plan_.folder.c_str(), S_ISGID | S_IRWXU | S_IRWXG);
  }
  struct stat folder {};
  if (::stat(plan_.folder.c_str(), &folder) != 0) refuse(std::strerror(errno));
  if ((folder.st_mode & S_IRWXO) != 0) {
    if (::chmod(plan_.folder.c_str(), folder.st_mode & 07777 & ~S_IRWXO) != 0) {
      refuse(std::string("others may read the copies there, and its mode cannot be changed: ") +
             std::strerror(errno));
    }
    TraceTo(reporting_.trace, "database backup folder closed to others: " + plan_.folder);
  }
  const std::string probe = plan_.folder + ".vantrel-probe-" + plan_.run_name;
  const int probe_file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (probe_file < 0) refuse(std::strerror(errno));
  ::close(probe_file);
  ::unlink(probe.c_str());
}

// Firebird 3's services, failing to create a file, may close a descriptor they
// never opened, which can be the server's own listening socket: the folder's
// permissions must let the database file's owner (the user the server writes
// its databases as) write there before the server is asked.
void DatabaseBackups::CheckServerMayWrite(const std::string& database_file) const {
  struct stat database {}, folder {};
  if (::stat(database_file.c_str(), &database) != 0 || ::stat(plan_.folder.c_str(), &folder) != 0) return;
  if (database.st_uid == 0) return;
  const mode_t needed = folder.st_uid == database.st_uid   ? (S_IWUSR | S_IXUSR)
                        : folder.st_gid == database.st_gid ? (S_IWGRP | S_IXGRP)
                                                           : (S_IWOTH | S_IXOTH);
  if ((folder.st_mode & needed) != needed) {
    throw VantrelError(plan_.folder + ": the database server's user (that of the database file, " +
                       std::to_string(database.st_uid) + ") may not write there");
  }
}

// A name of this run for a copy, free under both kinds of copy.
std::string DatabaseBackups::FreeName(const std::string& stem) const {
  const std::string base = plan_.folder + stem + "." + plan_.run_name;
  std::string name = base + ".fdb";
  std::error_code error;
  for (int n = 2; fs::exists(name, error) || fs::exists(TransportableCopyName(name), error); ++n)
    name = base + "-" + std::to_string(n) + ".fdb";
  return name;
}

std::function<void(std::uint64_t)> DatabaseBackups::Progress(const std::string& caption,
                                                             std::uintmax_t expected_size) {
  ShowStatus(caption);
  if (reporting_.process_messages) reporting_.process_messages();
  auto traced_tenths = std::make_shared<int>(0);
  return [this, caption, expected_size, traced_tenths](std::uint64_t written) {
    if (expected_size > 0) {
      // A transportable copy may end larger than the file it came from.
      const int percent = static_cast<int>(std::min<std::uintmax_t>(99, written * 100 / expected_size));
      ShowStatus(caption + " " + std::to_string(percent) + "%");
      if (percent / 10 > *traced_tenths) {
        *traced_tenths = percent / 10;
        TraceTo(reporting_.trace, caption + ": " + std::to_string(percent) + "%");
      }
    }
    if (reporting_.process_messages) reporting_.process_messages();
  };
}

void DatabaseBackups::ShowStatus(const std::string& text) const {
  if (reporting_.show_status) reporting_.show_status(text);
}

}  // namespace vantrel
