#include "app/database_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/installation_paths.h"
#include "platform/firebird/service_manager.h"
#include "support/error.h"
#include "support/text/database_path.h"
#include "support/text/texts.h"

namespace vantrel {
namespace fs = std::filesystem;

namespace {

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

void RemoveQuietly(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
}

std::string Seconds(std::chrono::steady_clock::duration took) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(took).count());
  return text;
}

// The database's server and its path there, when that server is this machine's.
struct LocalDatabase {
  std::string service;
  std::string file;
};

std::optional<LocalDatabase> OnThisMachine(const std::string& connection) {
  int kind = -1;
  std::string host, file;
  if (!ParseDatabasePath(connection, kind, host, file)) return std::nullopt;
  // A plain path reaches the database the way the client reaches local ones.
  if (kind == 0) return LocalDatabase{"service_mgr", file};
  if (kind != 3) return std::nullopt;
  // "host/port": the port names the server, the host the machine.
  if (!IsThisMachine(host.substr(0, host.find('/')))) return std::nullopt;
  return LocalDatabase{host + ":service_mgr", file};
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

DatabaseBackups::DatabaseBackups(DatabaseBackupPlan plan, BackupReporting reporting)
    : plan_(std::move(plan)), reporting_(std::move(reporting)) {}

std::optional<DatabaseBackupCopy> DatabaseBackups::Take(const std::string& connection) {
  if (!plan_.enabled) return std::nullopt;
  const std::optional<LocalDatabase> local = OnThisMachine(connection);
  if (!local) {
    const std::string line = "database backup skipped: " + connection + " is on another host";
    TraceTo(reporting_.trace, line);
    if (reporting_.remote_log) reporting_.remote_log(line);
    return std::nullopt;
  }
  PrepareFolder(local->file);
  const std::string stem = fs::path(local->file).stem().string();
  DatabaseBackupCopy copy{.connection = connection,
                          .service = local->service,
                          .database_file = local->file,
                          .file = FreeName(stem, ".nbk"),
                          .staged_file = local->file + "." + plan_.run_name + ".restoring",
                          .physical = true,
                          .database_size = SizeOf(local->file)};
  TraceTo(reporting_.trace, "database backup of " + connection + " into " + copy.file + " (" +
                                std::to_string(copy.database_size) + " bytes)");
  const auto started = std::chrono::steady_clock::now();
  fb::ServiceManager server(plan_.client_library, copy.service, plan_.user, plan_.password);
  try {
    server.PhysicalBackup(copy.database_file, copy.file,
                          Progress(Text(TextId::BackingUpDatabase), copy.file, copy.database_size));
  } catch (const std::exception& refused) {
    RemoveQuietly(copy.file);
    TraceTo(reporting_.trace, std::string("database backup: physical copy refused, taking a transportable one: ") +
                                  refused.what());
    copy.physical = false;
    copy.file = FreeName(stem, ".fbk");
    try {
      server.LogicalBackup(copy.database_file, copy.file,
                           Progress(Text(TextId::BackingUpDatabase), copy.file, copy.database_size));
    } catch (const std::exception&) {
      RemoveQuietly(copy.file);
      ShowStatus(reporting_.stage_caption);
      throw;
    }
  }
  ShowStatus(reporting_.stage_caption);
  TraceTo(reporting_.trace, "database backup done in " + Seconds(std::chrono::steady_clock::now() - started) +
                                ": " + copy.file + " (" + std::to_string(SizeOf(copy.file)) + " bytes)");
  return copy;
}

void DatabaseBackups::Restore(const DatabaseBackupCopy& copy) {
  TraceTo(reporting_.trace, "database restore of " + copy.connection + " from " + copy.file);
  const auto started = std::chrono::steady_clock::now();
  // A staged file of this run is one a restore before was cut off in.
  RemoveQuietly(copy.staged_file);
  std::error_code missing;
  if (!fs::is_regular_file(copy.file, missing)) throw VantrelError(copy.file + ": the copy is gone");
  try {
    fb::ServiceManager server(plan_.client_library, copy.service, plan_.user, plan_.password);
    const auto progress = Progress(Text(TextId::RestoringDatabase), copy.staged_file, copy.database_size);
    if (copy.physical) {
      server.PhysicalRestore(copy.file, copy.staged_file, progress);
    } else {
      server.LogicalRestore(copy.file, copy.staged_file, progress);
    }
    // The server creates files with modes of its own; the database keeps the
    // owner and mode it had (as far as this process may set them).
    struct stat original {};
    if (::stat(copy.database_file.c_str(), &original) == 0) {
      if (::chown(copy.staged_file.c_str(), original.st_uid, original.st_gid) != 0) {
        TraceTo(reporting_.trace, "database restore: the database's owner could not be kept");
      }
      ::chmod(copy.staged_file.c_str(), original.st_mode & 07777);
    }
    std::error_code error;
    fs::rename(copy.staged_file, copy.database_file, error);
    if (error) throw VantrelError(copy.staged_file + ": " + error.message());
  } catch (const std::exception&) {
    RemoveQuietly(copy.staged_file);
    ShowStatus(reporting_.stage_caption);
    throw;
  }
  ShowStatus(reporting_.stage_caption);
  TraceTo(reporting_.trace, "database restore done in " + Seconds(std::chrono::steady_clock::now() - started));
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

// A folder this run creates is made for the database server to write into and
// no one else to read: the group of the database file (the server's own, where
// the server runs as a user of its own), and that group's files inside.
//
// The server must never be asked for a copy it cannot create: Firebird 3's
// physical backup, failing to create its file, closes a descriptor it never
// opened in its clean-up, which may be the server's own listening socket. So
// the folder is checked here first: this process must be able to create a file
// in it, and its permissions must let the database file's owner (the user the
// server writes its databases as) write there.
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
  const std::string probe = plan_.folder + ".vantrel-probe-" + plan_.run_name;
  const int probe_file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (probe_file < 0) refuse(std::generic_category().message(errno));
  ::close(probe_file);
  ::unlink(probe.c_str());
  struct stat database {}, folder {};
  if (::stat(database_file.c_str(), &database) != 0 || ::stat(plan_.folder.c_str(), &folder) != 0) return;
  if (database.st_uid == 0) return;
  const mode_t needed = folder.st_uid == database.st_uid   ? (S_IWUSR | S_IXUSR)
                        : folder.st_gid == database.st_gid ? (S_IWGRP | S_IXGRP)
                                                           : (S_IWOTH | S_IXOTH);
  if ((folder.st_mode & needed) != needed) {
    refuse("the database server's user (that of the database file, " + std::to_string(database.st_uid) +
           ") may not write there");
  }
}

std::string DatabaseBackups::FreeName(const std::string& stem, const std::string& extension) const {
  const std::string base = plan_.folder + stem + "." + plan_.run_name;
  std::string name = base + extension;
  std::error_code error;
  for (int n = 2; fs::exists(name, error); ++n) name = base + "-" + std::to_string(n) + extension;
  return name;
}

std::function<void()> DatabaseBackups::Progress(const std::string& caption, const std::string& written_file,
                                                std::uintmax_t expected_size) {
  ShowStatus(caption);
  if (reporting_.process_messages) reporting_.process_messages();
  auto traced_tenths = std::make_shared<int>(0);
  return [this, caption, written_file, expected_size, traced_tenths] {
    const std::uintmax_t written = SizeOf(written_file);
    if (expected_size > 0) {
      // The copy may end a little larger than the file it came from.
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
