#pragma once

#include <string>
#include <vector>

#include "app/backup_reporting.h"
#include "app/database_location.h"
#include "support/error.h"

namespace vantrel {

namespace fb {
class Database;
}  // namespace fb

// What the run does about others attached to a company database it is to
// update (the settings DatabaseInUse and DatabaseInUseWait).
enum class DatabaseInUsePolicy {
  Wait,   // wait for them to leave; refuse the database when they stay
  Force,  // end their attachments, as an administrator's shutdown does
};

struct ExclusiveUsePlan {
  DatabaseInUsePolicy policy = DatabaseInUsePolicy::Wait;
  int wait_seconds = 60;  // Wait: how long they may stay; Force: their grace before they are ended
  ServerLogin login{};
};

// An attachment of someone else, as the server's monitoring tables show it.
struct OtherAttachment {
  std::string user;
  std::string client_host;  // the remote address; empty for a local one
  std::string process;      // the client program
  long long pid = 0;
};

// Every attachment to the database but the caller's own and the server's own
// workers.
std::vector<OtherAttachment> OtherAttachments(fb::Database& database);
// "SYSDBA at 10.0.0.7, /opt/app/Tillora (process 4242)", one attachment a line.
std::string DescribeAttachments(const std::vector<OtherAttachment>& attachments);

// The database stayed in use for as long as the plan waits.
class DatabaseInUseError : public VantrelError {
 public:
  DatabaseInUseError(const std::string& connection, std::vector<OtherAttachment> attachments);
  const std::vector<OtherAttachment>& Attachments() const { return attachments_; }

 private:
  std::vector<OtherAttachment> attachments_;
};

// The run's exclusive use of one company database for its update. On
// construction the others leave (or are ended, under Force) and the database
// goes into single-user maintenance shutdown, which admits this run's
// attachment and no other; `database` is attached again on return. When the
// object ends, the database goes back online, whatever happened in between
// (`database` detached first).
class ExclusiveUse {
 public:
  // Throws DatabaseInUseError when others stayed attached under Wait; FbError
  // or VantrelError when the server refused. The database is online then.
  ExclusiveUse(fb::Database& database, const DatabaseLocation& location, const ExclusiveUsePlan& plan,
               const BackupReporting& reporting);
  // A database that an earlier run left in single-user maintenance: taken
  // over as it is, without looking for others.
  struct AlreadyShutDown {
    bool file_closed = false;  // in full shutdown
  };
  ExclusiveUse(AlreadyShutDown, const DatabaseLocation& location, const ExclusiveUsePlan& plan,
               const BackupReporting& reporting);
  ~ExclusiveUse();
  ExclusiveUse(const ExclusiveUse&) = delete;
  ExclusiveUse& operator=(const ExclusiveUse&) = delete;

  // Full shutdown: no attachment at all, and the server closes the file. The
  // caller has detached. Throws FbError.
  void CloseFile();
  // The file at the database's path is a database that is online already (a
  // restored transportable copy): nothing to bring back.
  void ReplacedByOnlineFile() { shut_down_ = false; }
  // Brings the database back online now, after the run's attachment is
  // closed: the server's online switch needs the one attachment that
  // single-user maintenance admits. Throws FbError.
  void BringOnline();

 private:
  void WaitForOthers(fb::Database& database);
  void EndOthers(fb::Database& database);
  void Shutdown(fb::Database& database, bool end_others, int seconds);
  // Brings the database online; a failure goes to the trace and the vendor's log.
  void BringOnlineReporting();
  void Report(const std::string& line) const;

  fb::Database* const attached_ = nullptr;  // the run's attachment; none for a database taken over
  const DatabaseLocation location_;
  const ExclusiveUsePlan plan_;
  const BackupReporting reporting_;
  bool shut_down_ = false;
  bool file_closed_ = false;
};

}  // namespace vantrel
