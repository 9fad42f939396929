#pragma once

#include <firebird/Interface.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/client_library.h"
#include "platform/firebird/info_answer.h"
#include "platform/firebird/param_list.h"

namespace vantrel::fb {

class Transaction;

// A connection to one Firebird database through the client library the caller
// names. Connection parameters are lines of DBParams ("user_name=SYSDBA",
// "password=...", "sql_role_name=...", "lc_ctype=WIN1251", "num_buffers=..."),
// so a caller can copy them from one database to another as a whole. There is
// never a login prompt. A database outlives the transactions and statements
// that use it.
class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(std::string name) { database_name_ = std::move(name); }
  const std::string& LibraryName() const { return library_name_; }
  void SetLibraryName(std::string path) { library_name_ = std::move(path); }
  int SQLDialect() const { return sql_dialect_; }
  void SetSQLDialect(int dialect) { sql_dialect_ = dialect; }
  ParamList& DBParams() { return db_params_; }
  const ParamList& DBParams() const { return db_params_; }

  bool Connected() const { return attachment_ != nullptr; }
  // Attaches; does nothing when attached already. Throws FbError.
  void Open();
  // Ends the database's active transactions with their time-out action and
  // detaches; does nothing when detached. The attachment is gone afterwards even
  // when the server reports an error, which is then thrown.
  void Close();
  // Executes "CREATE DATABASE '<DatabaseName>' <clauses>" without an attachment,
  // in the database's dialect; the new database is attached afterwards.
  void CreateDatabase(std::string_view clauses);
  // Drops the attached database (used to clean up after tests and tools).
  void DropDatabase();

  // Database-information items; the answer holds those the server knows.
  InfoAnswer Info(std::initializer_list<unsigned char> items) const;

  // For the transactions and statements that work on this database.
  const ClientLibrary& Client() const;
  Firebird::IAttachment* Attachment() const;
  // Changes at every attach, so a statement prepared on an earlier attachment
  // knows to prepare again.
  std::uint64_t AttachSerial() const { return attach_serial_; }
  void AddTransaction(Transaction* transaction);
  void RemoveTransaction(Transaction* transaction);

 private:
  const ClientLibrary& LoadClient();
  std::vector<unsigned char> BuildDpb(const ClientLibrary& client) const;

  std::string database_name_;
  std::string library_name_;
  int sql_dialect_ = 3;
  ParamList db_params_;
  std::shared_ptr<const ClientLibrary> client_;
  Ref<Firebird::IAttachment> attachment_;
  std::uint64_t attach_serial_ = 0;
  std::vector<Transaction*> transactions_;
};

}  // namespace vantrel::fb
