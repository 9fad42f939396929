#pragma once

#include <string>
#include <string_view>

#include "platform/firebird/dataset.h"
#include "platform/firebird/statement.h"
#include "sqlengine/connection/dbc_query.h"

namespace vantrel::sqlengine {

// The Firebird adapter's query. A text that starts with SELECT goes to a
// forward-only dataset, every other text to a statement object; both run in
// the adapter's private transaction unless told to use its schema transaction.
// Parameters are matched by position: the n-th of Params() feeds the n-th
// placeholder.
class TDBCFIBQuery : public TDBCQuery {
 public:
  TDBCFIBQuery(TDBCCustomConnection* connection, fb::Database* database, fb::Transaction* transaction,
               fb::Transaction* schema_transaction);

  TSQLStrings& SQL() override { return FSQL; }
  bool Eof() override { return FDataset.Eof(); }
  void SetParamCheck(bool value) override;
  bool GetParamCheck() const override { return FParamCheck; }
  TParams& Params() override { return FParams; }
  int FieldCount() override { return static_cast<int>(FDataset.FieldCount()); }
  fb::Field Fields(int index) override { return FDataset.Fields(static_cast<size_t>(index)); }
  void First() override { FDataset.First(); }
  void Last() override { FDataset.Last(); }
  void Next() override { FDataset.Next(); }
  fb::Field FieldByName(std::string_view name) override { return FDataset.FieldByName(name); }
  void Open() override;
  void Close() override;
  void ExecSQL() override;
  void ExecImmediate() override;
  TParam& ParamByName(std::string_view name) override;
  void Prepare() override;
  void SetTransactions(TQueryTransactions use) override;

 private:
  void SQLChanged();
  void ParseParams();
  void Route(const std::string& text);
  void CopyParams(std::vector<fb::Value>& target) const;

  TSQLStrings FSQL;
  bool FParamCheck = true;
  TParams FParams;
  fb::Transaction* FTransaction;
  fb::Transaction* FSchemaTransaction;
  fb::Dataset FDataset;
  fb::Statement FStatement;
};

}  // namespace vantrel::sqlengine
