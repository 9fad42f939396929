/*
 * Manages the life of one server transaction and its registration with a Database. A start, either
 * from the parameter lines or from a SET TRANSACTION text, stores the handle and raises
 * start_serial_, by which a Statement notices that its cursor belongs to an earlier start. Commit
 * and Rollback both go through End, which decides who still owns the handle after success or
 * failure. The database must outlive an active transaction, since ending it needs the database's
 * client.
 */
#include "platform/firebird/transaction.h"

#include <exception>

#include "platform/firebird/database.h"
#include "support/text/text_codec.h"

namespace vantrel::fb {
namespace {

// A parameter name without its "isc_tpb_" prefix, and the tag it stands for.
struct TpbEntry {
  const char* name;
  unsigned char tag;
};

// These are bare tags, because BuildTpb writes no value after a tag. A name not listed here is
// refused.
constexpr TpbEntry kTpbEntries[] = {
    {"consistency", isc_tpb_consistency}, {"concurrency", isc_tpb_concurrency},
    {"read_committed", isc_tpb_read_committed}, {"rec_version", isc_tpb_rec_version},
    {"no_rec_version", isc_tpb_no_rec_version}, {"wait", isc_tpb_wait},
    {"nowait", isc_tpb_nowait}, {"read", isc_tpb_read},
    {"write", isc_tpb_write}, {"no_auto_undo", isc_tpb_no_auto_undo},
};

}  // namespace

Transaction::Transaction(Database* database) { SetDefaultDatabase(database); }

Transaction::~Transaction() {
  if (Active()) {
    try {
      // End can throw, which must not leave a destructor. After a failed commit the handle is
      // still held, so Abandon drops it.
      End(timeout_action_);
    } catch (const std::exception&) {
      Abandon();
    }
  }
  if (database_ != nullptr) database_->RemoveTransaction(this);
}

void Transaction::SetDefaultDatabase(Database* database) {
  // The handle belongs to the old database's attachment, and End would otherwise take its client
  // from the new one.
  if (Active()) throw FbError("Cannot change the database of an active transaction");
  if (database_ != nullptr) database_->RemoveTransaction(this);
  database_ = database;
  if (database_ != nullptr) database_->AddTransaction(this);
}

// Turns the parameter lines into a transaction parameter block. The line " isc_tpb_nowait " is
// trimmed, loses its prefix and matches "nowait" regardless of case; blank lines are skipped.
std::vector<unsigned char> Transaction::BuildTpb(const ClientLibrary& client) const {
  Status status(client);
  Owned<Firebird::IXpbBuilder> tpb(
      client.Util()->getXpbBuilder(status.Get(), Firebird::IXpbBuilder::TPB, nullptr, 0));
  status.Check();
  for (const std::string& line : tr_params_.Lines()) {
    std::string_view name = line;
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name.empty()) continue;
    // A line holding just the prefix is not shortened, and is then reported as unknown.
    if (name.size() > 8 && SameTextAnsi(name.substr(0, 8), "isc_tpb_")) name.remove_prefix(8);
    const TpbEntry* found = nullptr;
    for (const auto& entry : kTpbEntries) {
      if (SameTextAnsi(name, entry.name)) found = &entry;
    }
    if (found == nullptr) throw FbError("Unknown transaction parameter \"" + line + "\"");
    tpb->insertTag(status.Get(), found->tag);
    status.Check();
  }
  const unsigned char* bytes = tpb->getBuffer(status.Get());
  const unsigned length = tpb->getBufferLength(status.Get());
  status.Check();
  // The bytes belong to the builder, which goes away on return, so they are copied out.
  return std::vector<unsigned char>(bytes, bytes + length);
}

void Transaction::SetActive(bool active) {
  if (active == Active()) return;
  if (active) {
    StartTransaction();
  } else {
    // Deactivating discards the work; keeping it takes an explicit Commit.
    Rollback();
  }
}

void Transaction::StartTransaction() {
  if (Active()) throw FbError("Transaction is already active");
  if (database_ == nullptr) throw FbError("Transaction has no database");
  Firebird::IAttachment* attachment = database_->Attachment();
  const ClientLibrary& client = database_->Client();
  // Without parameter lines no block is sent, and the server applies its default transaction
  // settings.
  const std::vector<unsigned char> tpb = tr_params_.Empty() ? std::vector<unsigned char>() : BuildTpb(client);
  Status status(client);
  Ref<Firebird::ITransaction> handle(attachment->startTransaction(
      status.Get(), static_cast<unsigned>(tpb.size()), tpb.empty() ? nullptr : tpb.data()));
  status.Check();
  // Stored only after the check, so a failed start changes neither the handle nor the serial.
  handle_ = std::move(handle);
  ++start_serial_;
}

// The options come from the statement text alone; tr_params_ is not consulted. The serial rises
// here as well, so cursors of an earlier start are recognized as stale.
void Transaction::StartAs(const std::string& set_transaction) {
  if (Active()) throw FbError("Transaction is already active");
  if (database_ == nullptr) throw FbError("Transaction has no database");
  const ClientLibrary& client = database_->Client();
  Status status(client);
  // Executed without a transaction, the statement answers the one it started.
  Ref<Firebird::ITransaction> handle(database_->Attachment()->execute(
      status.Get(), nullptr, static_cast<unsigned>(set_transaction.size()), set_transaction.c_str(),
      static_cast<unsigned>(database_->SQLDialect()), nullptr, nullptr, nullptr, nullptr));
  status.Check();
  if (!handle) throw FbError("The statement started no transaction");
  handle_ = std::move(handle);
  ++start_serial_;
}

void Transaction::Commit() { End(TransactionAction::Commit); }

void Transaction::Rollback() { End(TransactionAction::Rollback); }

// The two failures differ: after a failed commit the handle is kept and the caller can roll back,
// while a failed rollback drops the handle before it throws, so it cannot be repeated.
void Transaction::End(TransactionAction action) {
  if (!Active()) throw FbError("Transaction is not active");
  Status status(database_->Client());
  if (action == TransactionAction::Commit) {
    handle_->commit(status.Get());
    // A failed commit leaves the transaction open: the caller may still roll back.
    status.Check();
  } else {
    handle_->rollback(status.Get());
    if (status.Failed()) {
      // Releasing the handle below makes the client drop the transaction.
      const std::string text = status.TakeErrorText();
      handle_.reset();
      throw FbError(text);
    }
  }
  (void)handle_.release();  // a successful end consumed our reference
}

// Lends the pointer without passing on ownership, and throws instead of returning null, so callers
// such as Statement::Context need no check of their own.
Firebird::ITransaction* Transaction::Handle() const {
  if (!Active()) throw FbError("Transaction is not active");
  return handle_.get();
}

// Drops the handle without asking for a commit or rollback and reports no error, as the last
// resort when End has failed.
void Transaction::Abandon() { handle_.reset(); }

void Transaction::DatabaseDestroyed() {
  // The database's Close ended this transaction before it went away.
  database_ = nullptr;
}

}  // namespace vantrel::fb
