/*
 * Manages one attachment to a Firebird database, from loading the client to detaching or dropping.
 * Open and CreateDatabase both load the client first and store the attachment only after the
 * status check, so a failed attempt changes neither attachment_ nor attach_serial_. Transactions
 * register themselves as plain pointers that are not owned here; Close and DropDatabase end the
 * active ones before they give up the attachment. Errors from the client pass through a Status and
 * come out as FbError.
 */
#include "platform/firebird/database.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/firebird/transaction.h"
#include "support/text/text_codec.h"

namespace vantrel::fb {
namespace {

using Firebird::IXpbBuilder;

// One accepted connection parameter; is_integer decides whether BuildDpb parses the value as a
// number or passes it on as text.
struct DpbEntry {
  const char* name;
  unsigned char tag;
  bool is_integer;
};

constexpr DpbEntry kDpbEntries[] = {
    {"user_name", isc_dpb_user_name, false},   {"password", isc_dpb_password, false},
    {"sql_role_name", isc_dpb_sql_role_name, false}, {"lc_ctype", isc_dpb_lc_ctype, false},
    {"num_buffers", isc_dpb_num_buffers, true},
};

const DpbEntry* FindDpbEntry(std::string_view name) {
  // "isc_dpb_user_name" and "user_name" find the same entry. The length test leaves a bare
  // "isc_dpb_" whole, which then matches nothing.
  if (name.size() > 8 && SameTextAnsi(name.substr(0, 8), "isc_dpb_")) name.remove_prefix(8);
  for (const auto& entry : kDpbEntries) {
    if (SameTextAnsi(name, entry.name)) return &entry;
  }
  return nullptr;
}

}  // namespace

Database::~Database() {
  try {
    Close();
  } catch (const std::exception&) {
    // The attachment is released either way; a destructor has no one to tell.
  }
  // Transactions still registered hold a pointer to this object, so they are told before it goes.
  for (Transaction* transaction : transactions_) transaction->DatabaseDestroyed();
}

const ClientLibrary& Database::LoadClient() {
  // A changed library name takes effect at the next Open or CreateDatabase. The client replaced
  // here stays alive in Load's map, so references to it remain valid.
  if (!client_ || client_->Path() != library_name_) client_ = ClientLibrary::Load(library_name_);
  return *client_;
}

const ClientLibrary& Database::Client() const {
  // Close keeps client_, so this still succeeds after a disconnect; Attachment() is the check for
  // a live connection.
  if (!client_) throw FbError("Database is not connected");
  return *client_;
}

Firebird::IAttachment* Database::Attachment() const {
  if (!attachment_) throw FbError("Database is not connected");
  return attachment_.get();
}

// Turns the parameter lines into the binary block that attachDatabase expects. Lines without a
// name are skipped, an unknown name throws, and the dialect comes from its own field. The bytes
// are copied out because the builder is disposed on return.
std::vector<unsigned char> Database::BuildDpb(const ClientLibrary& client) const {
  Status status(client);
  Owned<IXpbBuilder> dpb(client.Util()->getXpbBuilder(status.Get(), IXpbBuilder::DPB, nullptr, 0));
  status.Check();
  for (const std::string& line : db_params_.Lines()) {
    const std::string name = ParamList::NameOf(line);
    if (name.empty()) continue;
    const DpbEntry* entry = FindDpbEntry(name);
    if (entry == nullptr) throw FbError("Unknown connection parameter \"" + name + "\"");
    const std::string value = ParamList::ValueOf(line);
    if (entry->is_integer) {
      // stoi throws standard exceptions for a value such as "abc" or one too large for int; Open
      // turns them into FbError.
      dpb->insertInt(status.Get(), entry->tag, std::stoi(value));
    } else {
      dpb->insertString(status.Get(), entry->tag, value.c_str());
    }
    status.Check();
  }
  dpb->insertInt(status.Get(), isc_dpb_sql_dialect, sql_dialect_);
  status.Check();
  const unsigned char* bytes = dpb->getBuffer(status.Get());
  const unsigned length = dpb->getBufferLength(status.Get());
  status.Check();
  return std::vector<unsigned char>(bytes, bytes + length);
}

void Database::Open() {
  if (Connected()) return;
  const ClientLibrary& client = LoadClient();
  std::vector<unsigned char> dpb;
  try {
    dpb = BuildDpb(client);
  } catch (const std::invalid_argument&) {
    throw FbError("A numeric connection parameter holds no number");
  } catch (const std::out_of_range&) {
    throw FbError("A numeric connection parameter is out of range");
  }
  Status status(client);
  Ref<Firebird::IAttachment> attachment(client.Provider()->attachDatabase(
      status.Get(), database_name_.c_str(), static_cast<unsigned>(dpb.size()), dpb.data()));
  status.Check();
  attachment_ = std::move(attachment);
  ++attach_serial_;
}

// Carries on past errors so that the attachment is gone afterwards in every case. Only the first
// error is kept, and it is thrown at the very end.
void Database::Close() {
  if (!Connected()) return;
  std::exception_ptr first_error;
  // Copy: ending a transaction may change the list.
  const std::vector<Transaction*> transactions = transactions_;
  for (Transaction* transaction : transactions) {
    if (!transaction->Active()) continue;
    try {
      transaction->End(transaction->TimeoutAction());
    } catch (const std::exception&) {
      if (!first_error) first_error = std::current_exception();
      // A transaction that could not be ended is given up, so the loop can go on to the rest and
      // the detach still happens.
      transaction->Abandon();
    }
  }
  Status status(*client_);
  attachment_->detach(status.Get());
  if (status.Failed()) {
    // The attachment is released below, which frees the client's side of it.
    if (!first_error) first_error = std::make_exception_ptr(FbError(status.TakeErrorText()));
  } else {
    (void)attachment_.release();  // a successful detach consumed our reference
  }
  attachment_.reset();
  if (first_error) std::rethrow_exception(first_error);
}

// db_params_ is not used here: whatever the statement needs besides name and dialect must be in
// `clauses`, which is appended unchanged.
void Database::CreateDatabase(std::string_view clauses) {
  if (Connected()) throw FbError("Database is already connected");
  const ClientLibrary& client = LoadClient();
  std::string statement = "CREATE DATABASE '";
  for (char c : database_name_) {
    statement.push_back(c);
    // Doubling a quote keeps it inside the SQL literal: it's.fdb becomes 'it''s.fdb'.
    if (c == '\'') statement.push_back('\'');
  }
  statement += "' ";
  statement += clauses;
  Status status(client);
  FB_BOOLEAN is_create_database = FB_FALSE;
  Ref<Firebird::IAttachment> attachment(client.Util()->executeCreateDatabase(
      status.Get(), static_cast<unsigned>(statement.size()), statement.c_str(),
      static_cast<unsigned>(sql_dialect_), &is_create_database));
  status.Check();
  attachment_ = std::move(attachment);
  ++attach_serial_;
}

// Unlike Close, this stops at the first error: if a rollback or the drop throws, attachment_ is
// kept and the database stays connected.
void Database::DropDatabase() {
  Firebird::IAttachment* attachment = Attachment();
  // Iterates over a copy, since a rollback may change the list.
  for (Transaction* transaction : std::vector<Transaction*>(transactions_)) {
    if (transaction->Active()) transaction->Rollback();
  }
  Status status(*client_);
  attachment->dropDatabase(status.Get());
  status.Check();
  (void)attachment_.release();  // a successful drop consumed our reference
}

InfoAnswer Database::Info(std::initializer_list<unsigned char> items) const {
  Firebird::IAttachment* attachment = Attachment();
  std::vector<unsigned char> request(items);
  std::vector<unsigned char> buffer(1024);
  for (;;) {
    Status status(*client_);
    attachment->getInfo(status.Get(), static_cast<unsigned>(request.size()), request.data(),
                        static_cast<unsigned>(buffer.size()), buffer.data());
    status.Check();
    InfoAnswer answer = InfoAnswer::Parse(buffer);
    if (!answer.Truncated() || buffer.size() >= 65535) return answer;
    // The buffer grows from 1024 to 8192 and then to 65535, where 8192 * 8 = 65536 is capped. At
    // that size the answer is returned even if truncated.
    buffer.resize(std::min<size_t>(buffer.size() * 8, 65535));
  }
}

void Database::AddTransaction(Transaction* transaction) {
  // Adding a transaction twice leaves one entry, so Close ends it once and a single removal
  // suffices.
  if (std::find(transactions_.begin(), transactions_.end(), transaction) == transactions_.end()) {
    transactions_.push_back(transaction);
  }
}

void Database::RemoveTransaction(Transaction* transaction) {
  // Removing one that is not registered does nothing.
  transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), transaction), transactions_.end());
}

}  // namespace vantrel::fb
