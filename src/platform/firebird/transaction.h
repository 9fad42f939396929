#pragma once

#include <firebird/Interface.h>

#include <cstdint>
#include <string>

#include "platform/firebird/client_library.h"
#include "platform/firebird/param_list.h"

namespace vantrel::fb {

class Database;

// How a transaction ends when something other than an explicit commit or
// rollback ends it: its database detaching, or the transaction object going away.
enum class TransactionAction { Rollback, Commit };

// An explicit transaction on its default database. Parameters are the lines of
// TRParams ("concurrency", "nowait", "read_committed", "rec_version", "read",
// ...); with none the server's defaults hold. Commit and rollback are hard: the
// transaction ends and must be started again.
class Transaction {
 public:
  explicit Transaction(Database* database = nullptr);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  Database* DefaultDatabase() const { return database_; }
  // Throws FbError while the transaction is active.
  void SetDefaultDatabase(Database* database);
  ParamList& TRParams() { return tr_params_; }
  TransactionAction TimeoutAction() const { return timeout_action_; }
  void SetTimeoutAction(TransactionAction action) { timeout_action_ = action; }

  bool Active() const { return handle_ != nullptr; }
  // Starting an active transaction is an error; deactivating rolls back.
  void SetActive(bool active);
  void StartTransaction();
  // Starts the transaction that a SET TRANSACTION statement describes, as the
  // server reads it (isolation, wait, lock timeout, ...); the parameters are
  // not used.
  void StartAs(const std::string& set_transaction);
  void Commit();
  void Rollback();
  void End(TransactionAction action);

  // The client's transaction; throws FbError when not active.
  Firebird::ITransaction* Handle() const;
  // Changes at every start, so a statement knows its open cursor belongs to a
  // transaction that has ended.
  std::uint64_t StartSerial() const { return start_serial_; }

  // Called by the database: drops the transaction without telling the server
  // (the detach that follows ends it there), and forgets a destroyed database.
  void Abandon();
  void DatabaseDestroyed();

 private:
  std::vector<unsigned char> BuildTpb(const ClientLibrary& client) const;

  Database* database_ = nullptr;
  ParamList tr_params_;
  TransactionAction timeout_action_ = TransactionAction::Rollback;
  Ref<Firebird::ITransaction> handle_;
  std::uint64_t start_serial_ = 0;
};

}  // namespace vantrel::fb
