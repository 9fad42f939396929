#pragma once

#include <string>
#include <string_view>

#include "platform/firebird/value.h"
#include "sqlengine/connection/dbc_params.h"
#include "sqlengine/connection/sql_strings.h"

namespace vantrel::sqlengine {

class TDBCCustomConnection;

// Which of its connection's transactions a query's statements use.
enum class TQueryTransactions {
  Run,               // prepared and run in the run's transaction
  PreparedInSchema,  // prepared in the schema transaction, run in the run's
  Schema,            // prepared and run in the schema transaction
};

// The query through which the executor sends every statement. The connection
// that made it hands it out; the caller owns it.
class TDBCQuery {
 public:
  explicit TDBCQuery(TDBCCustomConnection* connection) : FConnection(connection) {}
  virtual ~TDBCQuery() = default;
  TDBCQuery(const TDBCQuery&) = delete;
  TDBCQuery& operator=(const TDBCQuery&) = delete;

  TDBCCustomConnection* Connection() const { return FConnection; }

  virtual TSQLStrings& SQL() = 0;
  virtual bool Eof() = 0;
  virtual void SetParamCheck(bool value) = 0;
  virtual bool GetParamCheck() const = 0;
  virtual TParams& Params() = 0;
  virtual int FieldCount() = 0;
  virtual fb::Field Fields(int index) = 0;
  virtual void First() = 0;
  virtual void Last() = 0;
  virtual void Next() = 0;
  virtual fb::Field FieldByName(std::string_view name) = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void ExecSQL() = 0;
  // Runs a statement without parameters whose answer nobody reads; an adapter
  // that can sends it without preparing it first.
  virtual void ExecImmediate() { ExecSQL(); }
  virtual TParam& ParamByName(std::string_view name) = 0;
  // A connection without a schema transaction runs everything in its one.
  virtual void SetTransactions(TQueryTransactions /*use*/) {}
  virtual void Prepare() = 0;

 private:
  TDBCCustomConnection* FConnection;
};

// Whether a statement text returns rows: its first six characters after
// leading blanks and line breaks, upper-cased, are "SELECT".
bool IsSelectStatement(std::string_view text);

}  // namespace vantrel::sqlengine
