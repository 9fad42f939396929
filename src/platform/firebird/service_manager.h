#pragma once

#include <firebird/Interface.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/firebird/client_library.h"

namespace vantrel::fb {

// Called about once a second while the server carries out an action, so that
// the caller can keep its window alive and show how far the work has come.
using ServiceProgress = std::function<void()>;

// The services manager of one Firebird server: backups and restores that the
// server process itself writes, on paths as the server sees them. Each action
// waits until the server has finished it; a failure throws FbError with the
// server's text.
class ServiceManager {
 public:
  // Attaches to `service` ("service_mgr" for the server a plain path reaches,
  // "host:service_mgr" or "host/port:service_mgr" for a server by name) through
  // the client library at `client_library`. Throws FbError.
  ServiceManager(const std::string& client_library, const std::string& service, const std::string& user,
                 const std::string& password);
  ~ServiceManager();
  ServiceManager(const ServiceManager&) = delete;
  ServiceManager& operator=(const ServiceManager&) = delete;

  // How a shutdown treats the attachments it finds.
  enum class Attachments {
    Refuse,  // it fails unless they have all ended within the given seconds
    End,     // after the given seconds the server ends them, rolling back their open work
  };
  // Maintenance shutdowns, from the least to the most closed: Multi lets in
  // any number of attachments of SYSDBA or the owner, Single one such
  // attachment, Full none (the server closes the file).
  enum class ShutdownMode { Multi, Single, Full };

  // Shuts `database` down to `mode`; from then on new attachments are refused
  // (beyond what the mode admits). Fails when the database is in that mode already.
  void Shutdown(const std::string& database, ShutdownMode mode, Attachments others, int seconds);
  // Brings `database` back online from any shutdown mode.
  void BringOnline(const std::string& database);
  // A transportable backup of the database's contents, for servers that refuse
  // the physical one.
  void LogicalBackup(const std::string& database, const std::string& backup_file, const ServiceProgress& progress);
  // A new database file `database` (which must not exist) from a transportable backup.
  void LogicalRestore(const std::string& backup_file, const std::string& database, const ServiceProgress& progress);

 private:
  using SpbFiller = std::function<void(Firebird::IXpbBuilder&, Firebird::CheckStatusWrapper*)>;
  // Starts the action the filler writes and reads the server's output until
  // the action has ended.
  void Run(const SpbFiller& fill, const ServiceProgress& progress);

  std::shared_ptr<const ClientLibrary> client_;
  Ref<Firebird::IService> service_;
};

}  // namespace vantrel::fb
