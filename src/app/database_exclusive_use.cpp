#include "app/database_exclusive_use.h"

#include <chrono>
#include <thread>

#include "app/database_query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/service_manager.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;
using ShutdownMode = fb::ServiceManager::ShutdownMode;
using Attachments = fb::ServiceManager::Attachments;

// How often the list of others is read again while the run waits for them.
constexpr auto kLookAgainAfter = std::chrono::seconds(1);
// How long the window goes without its messages handled while the run waits.
constexpr auto kWindowPace = std::chrono::milliseconds(100);

fb::ServiceManager ServerOf(const DatabaseLocation& location, const ServerLogin& login) {
  return fb::ServiceManager(login.client_library, location.service, login.user, login.password);
}

}  // namespace

std::vector<OtherAttachment> OtherAttachments(fb::Database& database) {
  std::vector<OtherAttachment> others;
  ForEachRow(database,
             "select MON$USER as USER_NAME, MON$REMOTE_ADDRESS as HOST, MON$REMOTE_PROCESS as PROCESS, "
             "MON$REMOTE_PID as PID from MON$ATTACHMENTS "
             "where MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0 order by MON$ATTACHMENT_ID",
             [&](const fb::Dataset& row) {
               const auto text = [&](const char* name) {
                 const fb::Field field = row.FieldByName(name);
                 std::string value = field.IsNull() ? std::string() : field.AsString();
                 while (!value.empty() && value.back() == ' ') value.pop_back();
                 return value;
               };
               const fb::Field pid = row.FieldByName("PID");
               others.push_back({.user = text("USER_NAME"),
                                 .client_host = text("HOST"),
                                 .process = text("PROCESS"),
                                 .pid = pid.IsNull() ? 0 : pid.AsInteger()});
             });
  return others;
}

std::string DescribeAttachments(const std::vector<OtherAttachment>& attachments) {
  std::string text;
  for (const OtherAttachment& other : attachments) {
    if (!text.empty()) text += "\r\n";
    text += other.user;
    if (!other.client_host.empty()) text += " at " + other.client_host;
    if (!other.process.empty()) text += ", " + other.process;
    if (other.pid != 0) text += " (process " + std::to_string(other.pid) + ")";
  }
  return text;
}

DatabaseInUseError::DatabaseInUseError(const std::string& connection, std::vector<OtherAttachment> attachments)
    : VantrelError(connection + " is in use:\r\n" + DescribeAttachments(attachments)),
      attachments_(std::move(attachments)) {}

ExclusiveUse::ExclusiveUse(fb::Database& database, const DatabaseLocation& location, const ExclusiveUsePlan& plan,
                           const BackupReporting& reporting)
    : attached_(&database), location_(location), plan_(plan), reporting_(reporting) {
  try {
    if (plan_.policy == DatabaseInUsePolicy::Force) {
      EndOthers(database);
    } else {
      WaitForOthers(database);
    }
  } catch (...) {
    // A shutdown that went through is undone: the destructor will not run.
    if (shut_down_) BringOnlineReporting();
    throw;
  }
  TraceTo(reporting_.trace, "database in single-user maintenance for the update: " + location_.connection);
}

ExclusiveUse::ExclusiveUse(AlreadyShutDown state, const DatabaseLocation& location, const ExclusiveUsePlan& plan,
                           const BackupReporting& reporting)
    : location_(location), plan_(plan), reporting_(reporting), shut_down_(true), file_closed_(state.file_closed) {}

ExclusiveUse::~ExclusiveUse() {
  if (shut_down_) BringOnlineReporting();
}

void ExclusiveUse::BringOnlineReporting() {
  try {
    BringOnline();
  } catch (const std::exception& error) {
    Report("database could not be brought back online: " + location_.connection + " (" + error.what() + ")");
  }
}

// Under Wait the others are asked for every second, and shown, until none is
// left; only then is the shutdown requested, and it refuses to end anyone: one
// who attached in between makes it fail, and the wait goes on.
void ExclusiveUse::WaitForOthers(fb::Database& database) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(plan_.wait_seconds);
  std::string shown;
  for (;;) {
    std::vector<OtherAttachment> others = OtherAttachments(database);
    if (others.empty()) {
      database.Close();
      try {
        Shutdown(database, false, 0);
        if (!shown.empty() && reporting_.show_status) reporting_.show_status(reporting_.stage_caption);
        return;
      } catch (const fb::FbError&) {
        database.Open();
        others = OtherAttachments(database);
        if (others.empty()) throw;  // refused for another reason than a newcomer
      }
    }
    const std::string described = DescribeAttachments(others);
    if (Clock::now() >= deadline) throw DatabaseInUseError(location_.connection, std::move(others));
    if (described != shown) {
      shown = described;
      TraceTo(reporting_.trace, "database in use, waiting up to " + std::to_string(plan_.wait_seconds) +
                                    " s for the others to leave: " + location_.connection + "\r\n" + described);
      if (reporting_.show_status) reporting_.show_status(Text(TextId::WaitingForOthers) + ": " + described);
    }
    const Clock::time_point look_again = std::min(deadline, Clock::now() + kLookAgainAfter);
    while (Clock::now() < look_again) {
      if (reporting_.process_messages) reporting_.process_messages();
      std::this_thread::sleep_for(kWindowPace);
    }
  }
}

// Under Force the server ends whoever is still attached after the grace time;
// they lose only what they had not committed.
void ExclusiveUse::EndOthers(fb::Database& database) {
  const std::vector<OtherAttachment> others = OtherAttachments(database);
  if (!others.empty()) {
    Report("database in use, ending the others' attachments after " + std::to_string(plan_.wait_seconds) +
           " s: " + location_.connection + "\r\n" + DescribeAttachments(others));
  }
  database.Close();
  Shutdown(database, true, plan_.wait_seconds);
}

void ExclusiveUse::Shutdown(fb::Database& database, bool end_others, int seconds) {
  ServerOf(location_, plan_.login)
      .Shutdown(location_.server_file, ShutdownMode::Single, end_others ? Attachments::End : Attachments::Refuse,
                seconds);
  shut_down_ = true;
  database.Open();
}

void ExclusiveUse::CloseFile() {
  if (file_closed_) return;
  // Nobody but this run can be attached in single-user mode; one that slipped
  // in while the run was detached is ended rather than left writing to a
  // file about to be replaced.
  ServerOf(location_, plan_.login).Shutdown(location_.server_file, ShutdownMode::Full, Attachments::End, 0);
  file_closed_ = true;
}

void ExclusiveUse::BringOnline() {
  if (attached_ != nullptr && attached_->Connected()) {
    try {
      attached_->Close();
    } catch (const fb::FbError& error) {
      // The attachment is gone all the same.
      TraceTo(reporting_.trace, std::string("company database detached with an error: ") + error.what());
    }
  }
  ServerOf(location_, plan_.login).BringOnline(location_.server_file);
  shut_down_ = false;
  file_closed_ = false;
  TraceTo(reporting_.trace, "database back online: " + location_.connection);
}

void ExclusiveUse::Report(const std::string& line) const {
  TraceTo(reporting_.trace, line);
  if (reporting_.remote_log) reporting_.remote_log(line);
}

}  // namespace vantrel
