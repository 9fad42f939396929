#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/statement.h"
#include "platform/firebird/value.h"

namespace vantrel::fb {

// The rows of a query, fetched as they are reached. A dataset keeps the rows it
// has fetched, so First() goes back without asking the server again; a
// uni-directional one keeps only the current row and cannot go back.
class Dataset {
 public:
  Dataset(Database* database = nullptr, Transaction* transaction = nullptr);

  Statement& Query() { return statement_; }
  void SetDatabase(Database* database) { statement_.SetDatabase(database); }
  void SetTransaction(Transaction* transaction) { statement_.SetTransaction(transaction); }
  void SetSQL(std::string text);
  const std::string& SQL() const { return statement_.SQL(); }
  std::vector<Value>& Params() { return statement_.Params(); }
  void SetUniDirectional(bool on) { uni_directional_ = on; }

  void Prepare() { statement_.Prepare(); }
  // Runs the query and reads its first row. Throws FbError.
  void Open();
  void Close();
  bool Active() const { return active_; }

  void First();
  void Next();
  // Reads the remaining rows and stays on the last one.
  void Last();
  bool Eof() const { return eof_; }
  size_t FieldCount() const { return statement_.FieldNames().size(); }
  Field Fields(size_t index) const;
  Field FieldByName(std::string_view name) const;

 private:
  const std::vector<Value>& CurrentRow() const;
  // Fetches one more row to the end of the buffer; false when there is none.
  bool FetchRow();

  Statement statement_;
  bool uni_directional_ = false;
  bool active_ = false;
  bool eof_ = true;
  std::vector<std::vector<Value>> rows_;
  size_t current_ = 0;
};

}  // namespace vantrel::fb
