#pragma once

#include <memory>
#include <string>

#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "sqlengine/connection/dbc_custom_connection.h"

namespace vantrel::sqlengine {

// The Firebird adapter: a connection over a database object that its owner
// configures (connection string, parameter lines, dialect, client library).
// Every query it hands out runs in its private transaction ("concurrency",
// "nowait"), or as the query is told in its schema transaction, never in a
// transaction the owner keeps on the same database. The database outlives the
// adapter.
class TDBCConnectionFIB : public TDBCCustomConnection {
 public:
  TDBCConnectionFIB();
  ~TDBCConnectionFIB() override;

  const char* ClassName() const override { return "TDBCConnectionFIB"; }

  fb::Database* Database() const { return FDatabase; }
  // Ends an active private transaction (rolled back) before it moves.
  void SetDatabase(fb::Database* database);
  fb::Transaction& PrivateTransaction() { return FTransaction; }
  // An attach takes the database's own character set, so text reaches it
  // unconverted; off, the character set the owner set stays (a user chose it).
  bool TakeDatabaseCharSet = true;

  bool GetConnected() override;
  void SetConnected(bool value) override;
  void DoBeforeConnect() override;
  std::unique_ptr<TDBCQuery> CreateQuery() override;
  void StartTransaction() override;
  void StartTransactionAs(const std::string& set_transaction) override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() override;
  void StartSchemaTransaction() override;
  void CommitSchemaTransaction() override;
  void RollbackSchemaTransaction() override;
  bool InSchemaTransaction() override;
  bool CreateDatabase() override;
  void ApplyConnectionOptions() override;
  void RefreshDatabaseInfo() override;
  void ReconnectWithCharSet(const std::string& char_set) override;

 private:
  bool AttachAndStart();
  void FillDatabaseInfo();
  std::string GetDatabaseCharSet();
  void Detach();

  fb::Database* FDatabase = nullptr;
  fb::Transaction FTransaction;
  // Read committed, write, wait, no record versions: isql-fb's own.
  fb::Transaction FSchemaTransaction;
};

}  // namespace vantrel::sqlengine
