#pragma once

#include <firebird/Interface.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/client_library.h"
#include "platform/firebird/message_codec.h"
#include "platform/firebird/value.h"

namespace vantrel::fb {

class Database;
class Transaction;

// One SQL statement with positional input parameters, run in a transaction the
// caller has started. With ParamCheck on (the default) parameters written as
// ":name" or "?name" become the server's "?" markers, and Params() holds one
// value per marker in order of appearance; with it off the text reaches the
// server unchanged and Params() is sized to the server's markers at Prepare().
// A statement that returns rows opens a forward-only cursor; EXECUTE PROCEDURE
// gives its output as the one current row.
class Statement {
 public:
  Statement(Database* database = nullptr, Transaction* transaction = nullptr);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void SetDatabase(Database* database);
  void SetTransaction(Transaction* transaction);
  Database* GetDatabase() const { return database_; }
  Transaction* GetTransaction() const { return transaction_; }
  // Where the statement is prepared when not in the transaction it runs in: a
  // read-committed one sees tables and routines that other transactions
  // committed after the running one began. Null: the running transaction.
  void SetPrepareTransaction(Transaction* transaction) { prepare_transaction_ = transaction; }
  Transaction* PrepareTransaction() const {
    return prepare_transaction_ != nullptr ? prepare_transaction_ : transaction_;
  }

  const std::string& SQL() const { return sql_; }
  // Closes and unprepares; the parameters are parsed anew and set to NULL.
  void SetSQL(std::string text);
  bool ParamCheck() const { return param_check_; }
  void SetParamCheck(bool on);
  std::vector<Value>& Params() { return params_; }
  const std::vector<std::string>& ParamNames() const { return param_names_; }
  // Fetch the first row of a cursor as part of Execute().
  void SetGoToFirstRecordOnExecute(bool on) { go_to_first_record_ = on; }

  bool Prepared() const;
  void Prepare();
  void Unprepare();
  // Prepares when needed and runs the statement. Throws FbError.
  void Execute();
  // Whether the last execution produced a statement with a result set.
  bool ReturnsRows() const { return returns_rows_; }

  bool CursorOpen() const { return cursor_ != nullptr; }
  // Reads the next row of the open cursor into CurrentRow(); false at the end,
  // which also closes the cursor.
  bool Fetch();
  void Close();

  bool HasRow() const { return row_.has_value(); }
  const std::vector<Value>& CurrentRow() const;
  std::vector<Value> TakeRow();
  const std::vector<std::string>& FieldNames() const;
  // Position of the column named `name` (without regard to case); throws
  // FbError when there is none.
  size_t FieldIndex(std::string_view name) const;

 private:
  BlobContext Context() const;
  void ParseText();

  Database* database_ = nullptr;
  Transaction* transaction_ = nullptr;
  Transaction* prepare_transaction_ = nullptr;
  std::string sql_;
  std::string server_text_;
  bool param_check_ = true;
  std::vector<Value> params_;
  std::vector<std::string> param_names_;
  bool go_to_first_record_ = false;

  Ref<Firebird::IStatement> statement_;
  std::uint64_t prepared_attach_serial_ = 0;
  Ref<Firebird::IMessageMetadata> input_metadata_;
  Ref<Firebird::IMessageMetadata> output_metadata_;
  std::unique_ptr<RowDecoder> decoder_;
  unsigned statement_type_ = 0;
  bool returns_rows_ = false;

  Ref<Firebird::IResultSet> cursor_;
  std::uint64_t cursor_start_serial_ = 0;
  std::vector<unsigned char> message_;
  std::optional<std::vector<Value>> row_;
};

}  // namespace vantrel::fb
