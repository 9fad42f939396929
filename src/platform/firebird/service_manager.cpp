/*
 * Runs administrative actions inside the Firebird server through its services API. The constructor
 * attaches once and keeps the connection; each public action describes its request in a lambda and
 * passes it to Run, which builds the start block, starts the action and polls until
 * ReadServiceAnswer reports the end. Calls therefore block the calling thread, and a failure to
 * start or of the action itself leaves Run as an exception. Only backup and restore pass on a
 * progress callback.
 */
#include "platform/firebird/service_manager.h"

#include <ibase.h>

#include <array>

#include "platform/firebird/service_answer.h"

namespace vantrel::fb {
namespace {

using Firebird::CheckStatusWrapper;
using Firebird::IXpbBuilder;

// How long one query waits for output before it returns, in seconds: the
// caller's progress is called at this pace.
constexpr unsigned char kQueryTimeoutSeconds = 1;

}  // namespace

// client_ is declared before service_, so the service reference is destroyed while the library it
// came from is still held. When attaching throws, the destructor does not run and there is nothing
// to detach.
ServiceManager::ServiceManager(const std::string& client_library, const std::string& service,
                               const std::string& user, const std::string& password)
    : client_(ClientLibrary::Load(client_library)) {
  Status status(*client_);
  Owned<IXpbBuilder> spb(client_->Util()->getXpbBuilder(status.Get(), IXpbBuilder::SPB_ATTACH, nullptr, 0));
  status.Check();
  // An empty user or password is left out of the block instead of being sent as an empty string.
  if (!user.empty()) spb->insertString(status.Get(), isc_spb_user_name, user.c_str());
  if (!password.empty()) spb->insertString(status.Get(), isc_spb_password, password.c_str());
  status.Check();
  const unsigned length = spb->getBufferLength(status.Get());
  const unsigned char* bytes = spb->getBuffer(status.Get());
  status.Check();
  service_.reset(client_->Provider()->attachServiceManager(status.Get(), service.c_str(), length, bytes));
  status.Check();
}

ServiceManager::~ServiceManager() {
  Status status(*client_);
  service_->detach(status.Get());
  // A successful detach consumed our reference; otherwise it is released.
  if (!status.Failed()) (void)service_.release();
}

// For example, mode Single with Attachments::End and 10 seconds writes the properties action, the
// database name, the one-byte single mode and a forced shutdown after 10 seconds. With Refuse the
// same 10 goes under the attachments tag instead.
void ServiceManager::Shutdown(const std::string& database, ShutdownMode mode, Attachments others, int seconds) {
  const unsigned char mode_code = mode == ShutdownMode::Multi    ? isc_spb_prp_sm_multi
                                  : mode == ShutdownMode::Single ? isc_spb_prp_sm_single
                                                                 : isc_spb_prp_sm_full;
  Run(
      [&](IXpbBuilder& spb, CheckStatusWrapper* status) {
        spb.insertTag(status, isc_action_svc_properties);
        spb.insertString(status, isc_spb_dbname, database.c_str());
        spb.insertBytes(status, isc_spb_prp_shutdown_mode, &mode_code, 1);
        spb.insertInt(status,
                      others == Attachments::End ? isc_spb_prp_force_shutdown : isc_spb_prp_attachments_shutdown,
                      seconds);
      },
      {});
}

void ServiceManager::BringOnline(const std::string& database) {
  const unsigned char normal = isc_spb_prp_sm_normal;
  Run(
      [&](IXpbBuilder& spb, CheckStatusWrapper* status) {
        spb.insertTag(status, isc_action_svc_properties);
        spb.insertString(status, isc_spb_dbname, database.c_str());
        spb.insertBytes(status, isc_spb_prp_online_mode, &normal, 1);
      },
      {});
}

void ServiceManager::LogicalBackup(const std::string& database, const std::string& backup_file,
                                   const ServiceProgress& progress) {
  Run(
      [&](IXpbBuilder& spb, CheckStatusWrapper* status) {
        spb.insertTag(status, isc_action_svc_backup);
        spb.insertString(status, isc_spb_dbname, database.c_str());
        spb.insertString(status, isc_spb_bkp_file, backup_file.c_str());
      },
      progress);
}

void ServiceManager::LogicalRestore(const std::string& backup_file, const std::string& database,
                                    const ServiceProgress& progress) {
  Run(
      [&](IXpbBuilder& spb, CheckStatusWrapper* status) {
        spb.insertTag(status, isc_action_svc_restore);
        spb.insertString(status, isc_spb_bkp_file, backup_file.c_str());
        spb.insertString(status, isc_spb_dbname, database.c_str());
        // Asks for a new database, so an existing file makes the restore fail instead of being
        // overwritten.
        spb.insertInt(status, isc_spb_options, isc_spb_res_create);
      },
      progress);
}

// The fillers capture their arguments by reference, which holds because fill is called here,
// before the public method returns.
void ServiceManager::Run(const SpbFiller& fill, const ServiceProgress& progress) {
  Status status(*client_);
  Owned<IXpbBuilder> spb(client_->Util()->getXpbBuilder(status.Get(), IXpbBuilder::SPB_START, nullptr, 0));
  status.Check();
  fill(*spb, status.Get());
  status.Check();
  const unsigned length = spb->getBufferLength(status.Get());
  const unsigned char* bytes = spb->getBuffer(status.Get());
  status.Check();
  service_->start(status.Get(), length, bytes);
  status.Check();

  // The time-out item: its tag, two length bytes, a four-byte number of seconds.
  const unsigned char send[] = {isc_info_svc_timeout, 4, 0, kQueryTimeoutSeconds, 0, 0, 0};
  const unsigned char receive[] = {isc_info_svc_line};
  std::array<unsigned char, 4096> buffer{};
  for (;;) {
    // ReadServiceAnswer gets the size of the whole buffer, not the length of the answer, so bytes
    // of a longer earlier answer must not remain behind a shorter one.
    buffer.fill(0);
    // The server reports the action's own failure as the failure of a query.
    service_->query(status.Get(), sizeof send, send, sizeof receive, receive, static_cast<unsigned>(buffer.size()),
                    buffer.data());
    status.Check();
    if (ReadServiceAnswer(buffer.data(), buffer.size()) == ServiceAnswer::Finished) return;
    // Reached only while the action is still running, so its end brings no last call. Shutdown and
    // BringOnline pass an empty function, and calling one would throw.
    if (progress) progress();
  }
}

}  // namespace vantrel::fb
