/*
 * Runs a Firebird connection over a database object that the caller supplies through SetDatabase,
 * with one transaction for the run's statements and a separate one for schema work. Connecting
 * copies the settings out of the database object, attaches, starts the run's transaction and reads
 * the server's facts, then attaches a second time if those facts disagree with the settings.
 * Disconnecting commits what is still open, while destruction rolls it back. Queries made here
 * share both transactions.
 */
#include "sqlengine/connection/dbc_connection_fib.h"

#include <exception>

#include "platform/firebird/statement.h"
#include "sqlengine/connection/dbc_fib_query.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"
#include "support/text/text_tokens.h"

namespace vantrel::sqlengine {

TDBCConnectionFIB::TDBCConnectionFIB() {
  SetServerType(TServerType::InterBase);
  FTransaction.TRParams().Clear();
  // The run's transaction works on one snapshot and fails at once on a lock conflict; the schema
  // transaction below sees what others have committed and waits for locks.
  FTransaction.TRParams().Add("concurrency");
  FTransaction.TRParams().Add("nowait");
  for (const char* param : {"write", "read_committed", "wait", "no_rec_version"}) {
    FSchemaTransaction.TRParams().Add(param);
  }
}

// Work still open is undone here, whereas Detach commits it. A failed rollback must not let an
// exception leave the destructor, so that transaction is abandoned instead. The database object is
// neither closed nor deleted.
TDBCConnectionFIB::~TDBCConnectionFIB() {
  for (fb::Transaction* transaction : {&FSchemaTransaction, &FTransaction}) {
    if (!transaction->Active()) continue;
    try {
      transaction->Rollback();
    } catch (const std::exception&) {
      transaction->Abandon();
    }
  }
}

void TDBCConnectionFIB::SetDatabase(fb::Database* database) {
  if (database == FDatabase) return;
  for (fb::Transaction* transaction : {&FSchemaTransaction, &FTransaction}) {
    // A transaction belongs to the attachment it was started on, so it has to end before it is
    // pointed at another database.
    if (transaction->Active()) transaction->SetActive(false);
    transaction->SetDefaultDatabase(database);
  }
  FDatabase = database;
}

bool TDBCConnectionFIB::GetConnected() { return FDatabase != nullptr && FDatabase->Connected(); }

// Copies from the database object to the options, the opposite way to ApplyConnectionOptions.
// Options set by hand must be pushed with that method before connecting, or they are overwritten
// here. FDatabase must not be null; SetConnected checks that first.
void TDBCConnectionFIB::DoBeforeConnect() {
  TDBCCustomConnection::DoBeforeConnect();
  // The database object's own settings always win over what was set before.
  const fb::ParamList& params = FDatabase->DBParams();
  ConnectionOptions.DatabaseName = FDatabase->DatabaseName();
  ConnectionOptions.UserName = params.Value("USER_NAME");
  ConnectionOptions.Password = params.Value("PASSWORD");
  ConnectionOptions.RoleName = params.Value("SQL_ROLE_NAME");
  IBEngineOptions.SQLDialect = FDatabase->SQLDialect();
  IBEngineOptions.SetDBCharSet(params.Value("LC_CTYPE"));
}

bool TDBCConnectionFIB::AttachAndStart() {
  try {
    FDatabase->Open();
    FTransaction.StartTransaction();
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
  }
  // The answer is the state of the attachment itself, so SetConnected stops before it queries a
  // server it has not reached.
  return FDatabase->Connected();
}

// Without a database object, connecting is reported as an error but disconnecting is quietly
// accepted. Connecting while already connected changes nothing.
void TDBCConnectionFIB::SetConnected(bool value) {
  if (FDatabase == nullptr) {
    if (value) DoErrorMessage(std::string(ClassName()) + "(" + Name + "): Database not assigned.");
    return;
  }
  if (!value) {
    Detach();
    return;
  }
  if (FDatabase->Connected()) return;
  DoBeforeConnect();
  // A database whose character set or dialect differs from the parameters is
  // attached once more with its own, so text reaches it unconverted.
  for (bool reattached = false;; reattached = true) {
    if (!AttachAndStart()) return;
    FillDatabaseInfo();
    const std::string char_set = GetDatabaseCharSet();
    const bool char_set_kept = !TakeDatabaseCharSet || char_set == IBEngineOptions.DBCharSet();
    // The second pass ends here whatever it finds, so there are at most two attachments. For
    // example, with TakeDatabaseCharSet set, parameters saying UTF8 and a database in WIN1252, the
    // first pass takes over WIN1252 and closes, and the second pass finishes. With
    // TakeDatabaseCharSet off, only the dialect can cause another pass. DoAfterConnect therefore
    // runs once, on the attachment that stays.
    if (reattached || (char_set_kept && IBEngineOptions.DatabaseInfo.SQLDialect == IBEngineOptions.SQLDialect)) {
      DoAfterConnect();
      return;
    }
    if (TakeDatabaseCharSet) IBEngineOptions.SetDBCharSet(char_set);
    IBEngineOptions.SQLDialect = IBEngineOptions.DatabaseInfo.SQLDialect;
    if (FTransaction.Active()) FTransaction.SetActive(false);
    FDatabase->Close();
    // The connection character set is fixed when attaching, so it is changed while the database is
    // closed.
    FDatabase->DBParams().SetValue("LC_CTYPE", IBEngineOptions.DBCharSet());
  }
}

// Does nothing when not attached, so CreateDatabase can call it unconditionally. Both callers have
// already checked that FDatabase is not null. If a commit throws, the database stays open and
// DoAfterDisconnect does not run.
void TDBCConnectionFIB::Detach() {
  if (!FDatabase->Connected()) return;
  DoBeforeDisconnect();
  // As isql-fb ends: the schema transaction first, then the run's.
  if (FSchemaTransaction.Active()) FSchemaTransaction.Commit();
  if (FTransaction.Active()) FTransaction.Commit();
  FDatabase->Close();
  DoAfterDisconnect();
}

void TDBCConnectionFIB::FillDatabaseInfo() {
  const fb::InfoAnswer answer =
      FDatabase->Info({isc_info_version, isc_info_ods_version, isc_info_ods_minor_version, isc_info_page_size,
                       isc_info_forced_writes, isc_info_sweep_interval, isc_info_db_read_only, isc_info_num_buffers,
                       isc_info_implementation, isc_info_db_sql_dialect});
  TIBDatabaseOptions& info = IBEngineOptions.DatabaseInfo;
  // The version answer is a count of strings, then each with its length.
  const auto& version = answer.Bytes(isc_info_version);
  info.ServerVersion.clear();
  if (version.size() >= 2) {
    // Only the first string is kept: byte 0 is the count, byte 1 the length, and the text starts
    // at byte 2. The length is capped by what arrived, so a stated length of 9 in an answer of 7
    // bytes copies min(9, 5) = 5 characters.
    const size_t length = std::min<size_t>(version[1], version.size() - 2);
    info.ServerVersion.assign(version.begin() + 2, version.begin() + 2 + static_cast<std::ptrdiff_t>(length));
  }
  info.ODSMajorVersion = static_cast<int>(answer.Integer(isc_info_ods_version));
  info.ODSMinorVersion = static_cast<int>(answer.Integer(isc_info_ods_minor_version));
  info.PageSize = static_cast<int>(answer.Integer(isc_info_page_size));
  info.ForcedWrites = static_cast<int>(answer.Integer(isc_info_forced_writes));
  info.SweepInterval = static_cast<int>(answer.Integer(isc_info_sweep_interval));
  info.ReadOnly = static_cast<int>(answer.Integer(isc_info_db_read_only));
  info.NumBuffers = static_cast<int>(answer.Integer(isc_info_num_buffers));
  const auto& implementation = answer.Bytes(isc_info_implementation);
  info.ImplementationCode = implementation.size() > 0 ? implementation[0] : 0;
  info.ImplementationClass = implementation.size() > 1 ? implementation[1] : 0;
  info.SQLDialect = static_cast<int>(answer.Integer(isc_info_db_sql_dialect, 1));
}

// Reads the database's default character set inside the run's transaction. Without a row the
// result is empty.
std::string TDBCConnectionFIB::GetDatabaseCharSet() {
  fb::Statement query(FDatabase, &FTransaction);
  query.SetSQL("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE");
  query.SetGoToFirstRecordOnExecute(true);
  query.Execute();
  if (!query.HasRow()) return {};
  // The system column is padded with blanks; untrimmed, the name would not equal the configured
  // one and SetConnected would attach again for no reason.
  return std::string(Trim(fb::AsString(query.CurrentRow()[query.FieldIndex("RDB$CHARACTER_SET_NAME")])));
}

std::unique_ptr<TDBCQuery> TDBCConnectionFIB::CreateQuery() {
  // The query receives pointers to transactions that are members of this object, so it must not be
  // used after the connection is destroyed.
  return std::make_unique<TDBCFIBQuery>(this, FDatabase, &FTransaction, &FSchemaTransaction);
}

void TDBCConnectionFIB::StartTransaction() { FTransaction.StartTransaction(); }

// This starts the same transaction that StartTransaction does, so Commit, Rollback and
// InTransaction apply to it unchanged.
void TDBCConnectionFIB::StartTransactionAs(const std::string& set_transaction) {
  FTransaction.StartAs(set_transaction);
}

void TDBCConnectionFIB::Commit() { FTransaction.Commit(); }

void TDBCConnectionFIB::Rollback() { FTransaction.Rollback(); }

bool TDBCConnectionFIB::InTransaction() { return FTransaction.Active(); }

void TDBCConnectionFIB::StartSchemaTransaction() { FSchemaTransaction.StartTransaction(); }

// Ends the schema work alone; the run's transaction stays open.
void TDBCConnectionFIB::CommitSchemaTransaction() { FSchemaTransaction.Commit(); }

void TDBCConnectionFIB::RollbackSchemaTransaction() { FSchemaTransaction.Rollback(); }

bool TDBCConnectionFIB::InSchemaTransaction() { return FSchemaTransaction.Active(); }

// Here the options are the source and the database object is overwritten. A current attachment is
// detached first, which commits its open work. Failures are passed to DoErrorMessage and give
// false.
bool TDBCConnectionFIB::CreateDatabase() {
  if (FDatabase == nullptr) {
    DoErrorMessage(std::string(ClassName()) + "(" + Name + "): Database not assigned.");
    return false;
  }
  try {
    Detach();
    FDatabase->SetDatabaseName(ConnectionOptions.DatabaseName);
    FDatabase->SetSQLDialect(IBEngineOptions.SQLDialect);
    std::vector<std::string> clauses;
    if (!ConnectionOptions.UserName.empty())
      clauses.push_back("USER " + QuoteLiteral(ConnectionOptions.UserName, TServerType::InterBase));
    if (!ConnectionOptions.Password.empty())
      clauses.push_back("PASSWORD " + QuoteLiteral(ConnectionOptions.Password, TServerType::InterBase));
    // Zero leaves the page size to the server. FillDatabaseInfo writes this same field, so after a
    // connection the new database takes the page size of the last one unless it is changed.
    if (IBEngineOptions.DatabaseInfo.PageSize != 0) {
      clauses.push_back("PAGE_SIZE " + std::to_string(IBEngineOptions.DatabaseInfo.PageSize));
    }
    if (!IBEngineOptions.DBCharSet().empty()) clauses.push_back("DEFAULT CHARACTER SET " + IBEngineOptions.DBCharSet());
    std::string text;
    // The separator goes before each clause but the first: a page size of 8192 and UTF8 alone give
    // "PAGE_SIZE 8192", a line break, then "DEFAULT CHARACTER SET UTF8".
    for (size_t i = 0; i < clauses.size(); ++i) text += (i == 0 ? "" : "\r\n") + clauses[i];
    FDatabase->CreateDatabase(text);
    return true;
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
    return false;
  }
}

void TDBCConnectionFIB::ApplyConnectionOptions() {
  if (FDatabase == nullptr) return;
  if (!ConnectionOptions.DatabaseName.empty()) FDatabase->SetDatabaseName(ConnectionOptions.DatabaseName);
  fb::ParamList& params = FDatabase->DBParams();
  const auto apply = [&params](std::string_view name, const std::string& value) {
    // An empty option means "not set" and leaves the database object's own value in place, so this
    // method cannot clear a parameter.
    if (!value.empty()) params.SetValue(name, value);
  };
  apply("USER_NAME", ConnectionOptions.UserName);
  apply("PASSWORD", ConnectionOptions.Password);
  apply("SQL_ROLE_NAME", ConnectionOptions.RoleName);
  apply("LC_CTYPE", IBEngineOptions.DBCharSet());
}

void TDBCConnectionFIB::RefreshDatabaseInfo() {
  if (GetConnected()) FillDatabaseInfo();
}

// Reopens the database directly, without the connect and disconnect hooks, and lets exceptions
// reach the caller. An empty name reopens with the parameters as they are.
void TDBCConnectionFIB::ReconnectWithCharSet(const std::string& char_set) {
  if (FDatabase == nullptr) return;
  if (FTransaction.Active()) FTransaction.SetActive(false);
  FDatabase->Close();
  if (!char_set.empty()) {
    fb::ParamList& params = FDatabase->DBParams();
    // The list is rebuilt from the options, so a parameter other than user, password, role and
    // character set does not survive.
    params.Clear();
    if (!ConnectionOptions.UserName.empty()) params.Add("user_name=" + ConnectionOptions.UserName);
    if (!ConnectionOptions.Password.empty()) params.Add("password=" + ConnectionOptions.Password);
    if (!ConnectionOptions.RoleName.empty()) params.Add("sql_role_name=" + ConnectionOptions.RoleName);
    params.Add("lc_ctype=" + char_set);
  }
  FDatabase->Open();
  FTransaction.StartTransaction();
}

}  // namespace vantrel::sqlengine
