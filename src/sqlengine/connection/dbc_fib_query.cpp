/*
 * Runs one statement text through either a dataset, which can be read row by row, or a plain
 * statement object. Each change of the text rebuilds the parameter list and routes the text to one
 * of the two, emptying the other. Parameter values stay in the query's own list until Open or
 * ExecSQL copies them across, just before running. The transactions and the database belong to the
 * connection and must outlive the query.
 */
#include "sqlengine/connection/dbc_fib_query.h"

#include <algorithm>

#include "platform/firebird/immediate.h"
#include "platform/firebird/sql_params.h"

namespace vantrel::sqlengine {

TDBCFIBQuery::TDBCFIBQuery(TDBCCustomConnection* connection, fb::Database* database, fb::Transaction* transaction,
                           fb::Transaction* schema_transaction)
    : TDBCQuery(connection),
      FTransaction(transaction),
      FSchemaTransaction(schema_transaction),
      FDataset(database, transaction),
      FStatement(database, transaction) {
  FDataset.SetUniDirectional(true);
  // Set last, when the objects the handler writes to exist. It captures this query, so the text
  // object must not outlive it.
  FSQL.OnChange = [this] { SQLChanged(); };
}

void TDBCFIBQuery::SetParamCheck(bool value) {
  FParamCheck = value;
  FDataset.Query().SetParamCheck(value);
  FStatement.SetParamCheck(value);
}

// Both objects are switched, since a later text may be routed to either. Run clears the separate
// prepare transaction, PreparedInSchema sets only that one, and Schema uses the schema transaction
// for both.
void TDBCFIBQuery::SetTransactions(TQueryTransactions use) {
  fb::Transaction* const run_in = use == TQueryTransactions::Schema ? FSchemaTransaction : FTransaction;
  fb::Transaction* const prepare_in = use == TQueryTransactions::Run ? nullptr : FSchemaTransaction;
  for (fb::Statement* statement : {&FStatement, &FDataset.Query()}) {
    statement->SetTransaction(run_in);
    statement->SetPrepareTransaction(prepare_in);
  }
}

void TDBCFIBQuery::ParseParams() {
  FParams.Clear();
  for (std::string& name : fb::ParseSqlParams(FSQL.Text()).names) FParams.Add(std::move(name));
}

void TDBCFIBQuery::Route(const std::string& text) {
  if (IsSelectStatement(text)) {
    FDataset.SetSQL(text);
    FStatement.SetSQL(std::string());
  } else {
    FStatement.SetSQL(text);
    FDataset.SetSQL(std::string());
  }
}

void TDBCFIBQuery::SQLChanged() {
  FParams.Clear();
  if (FParamCheck) ParseParams();
  Route(FSQL.Text());
}

// The shorter list sets the limit: with three parameters and two placeholders, the third value is
// ignored. Placeholders beyond the list keep the value they had.
void TDBCFIBQuery::CopyParams(std::vector<fb::Value>& target) const {
  const size_t count = std::min(target.size(), static_cast<size_t>(FParams.Count()));
  for (size_t i = 0; i < count; ++i) target[i] = FParams[static_cast<int>(i)].Value;
}

void TDBCFIBQuery::Open() {
  const std::string text = FSQL.Text();
  // A text not starting with SELECT was routed to the statement object, so the dataset gets it
  // here if the caller opens it anyway.
  if (FDataset.SQL() != text) FDataset.SetSQL(text);
  CopyParams(FDataset.Params());
  FDataset.Open();
}

void TDBCFIBQuery::Close() {
  FDataset.Close();
  FStatement.Close();
}

void TDBCFIBQuery::ExecSQL() {
  const std::string text = FSQL.Text();
  if (FStatement.SQL() != text) FStatement.SetSQL(text);
  CopyParams(FStatement.Params());
  FStatement.Execute();
  // Nobody reads the rows, but each one fetched is a step of the statement:
  // a selectable procedure or EXECUTE BLOCK runs its body up to each SUSPEND.
  if (FStatement.ReturnsRows()) {
    while (FStatement.Fetch()) {
    }
  }
}

void TDBCFIBQuery::ExecImmediate() {
  const std::string text = FSQL.Text();
  // A query's rows need a cursor, which only a prepared statement opens; a
  // statement prepared in another transaction than its own is prepared first.
  if (IsSelectStatement(text) || FStatement.GetDatabase() == nullptr || FStatement.GetTransaction() == nullptr ||
      FStatement.PrepareTransaction() != FStatement.GetTransaction()) {
    ExecSQL();
    return;
  }
  // The direct call bypasses the statement object, so whatever it still has open is closed first.
  // Parameter values are not passed on this path.
  FStatement.Close();
  fb::ExecuteImmediate(*FStatement.GetDatabase(), *FStatement.GetTransaction(), text);
}

TParam& TDBCFIBQuery::ParamByName(std::string_view name) {
  // With parameter checking off, the list is still empty at the first lookup and is filled here.
  if (FParams.Count() == 0) ParseParams();
  return FParams.ParamByName(name);
}

// Rebuilds the parameter list even when checking is off, which drops values already assigned;
// assign them after this call.
void TDBCFIBQuery::Prepare() {
  ParseParams();
  const std::string text = FSQL.Text();
  Route(text);
  if (IsSelectStatement(text)) {
    FDataset.Prepare();
  } else {
    FStatement.Prepare();
  }
}

}  // namespace vantrel::sqlengine
