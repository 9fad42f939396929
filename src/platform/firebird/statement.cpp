/*
 * Takes one SQL text from parsing to decoded rows. ParseText derives the server's text and the
 * parameter slots, Prepare obtains the server statement with its metadata and row decoder, and
 * Execute encodes the parameters and either opens a cursor or runs the statement once. Rows arrive
 * in message_ and are decoded into row_, which the row accessors read. Changing the text or the
 * database drops the prepared state, and serial numbers reveal a reconnect or a restarted
 * transaction behind handles that are still held.
 */
#include "platform/firebird/statement.h"

#include "platform/firebird/database.h"
#include "platform/firebird/sql_params.h"
#include "platform/firebird/transaction.h"
#include "support/text/text_codec.h"

namespace vantrel::fb {

using Firebird::IStatement;

Statement::Statement(Database* database, Transaction* transaction)
    : database_(database), transaction_(transaction) {}

Statement::~Statement() = default;

void Statement::SetDatabase(Database* database) {
  if (database == database_) return;
  Unprepare();
  database_ = database;
}

// Only the cursor depends on the transaction; the prepared statement belongs to the attachment and
// is kept for the next one.
void Statement::SetTransaction(Transaction* transaction) {
  if (transaction == transaction_) return;
  Close();
  transaction_ = transaction;
}

void Statement::SetSQL(std::string text) {
  Unprepare();
  sql_ = std::move(text);
  ParseText();
}

void Statement::SetParamCheck(bool on) {
  if (on == param_check_) return;
  Unprepare();
  param_check_ = on;
  ParseText();
}

// "a = :x or b = :x" becomes "a = ? or b = ?" with the names x and x: a repeated name gets a slot
// for each marker, and each slot must be filled.
void Statement::ParseText() {
  if (param_check_) {
    ParsedSql parsed = ParseSqlParams(sql_);
    server_text_ = std::move(parsed.text);
    param_names_ = std::move(parsed.names);
  } else {
    server_text_ = sql_;
    param_names_.clear();
  }
  // With parameter checking off there are no names, so params_ stays empty until Prepare learns
  // the count from the server.
  params_.assign(param_names_.size(), Value());
}

// A handle alone is not enough: a statement prepared under attach serial 3 counts as unprepared
// once the database reports 4, and Execute then prepares it again.
bool Statement::Prepared() const {
  return statement_ != nullptr && database_ != nullptr && database_->Connected() &&
         prepared_attach_serial_ == database_->AttachSerial();
}

// Dereferences both pointers, so callers must have ruled out null; Handle() throws when the
// transaction is not active.
BlobContext Statement::Context() const {
  return BlobContext{database_->Client(), database_->Attachment(), transaction_->Handle()};
}

// A missing database or transaction is found before Unprepare, so it leaves an earlier preparation
// intact. Later failures leave the statement unprepared: results are gathered in locals and moved
// into the members only at the end.
void Statement::Prepare() {
  if (database_ == nullptr) throw FbError("Statement has no database");
  Transaction* const prepare_in = PrepareTransaction();
  if (prepare_in == nullptr) throw FbError("Statement has no transaction");
  Unprepare();
  if (server_text_.find_first_not_of(" \t\r\n") == std::string::npos) throw FbError("Empty SQL statement");
  const ClientLibrary& client = database_->Client();
  Status status(client);
  Ref<IStatement> statement(database_->Attachment()->prepare(
      status.Get(), prepare_in->Handle(), static_cast<unsigned>(server_text_.size()), server_text_.c_str(),
      static_cast<unsigned>(database_->SQLDialect()), IStatement::PREPARE_PREFETCH_METADATA));
  status.Check();
  Ref<Firebird::IMessageMetadata> input(statement->getInputMetadata(status.Get()));
  status.Check();
  Ref<Firebird::IMessageMetadata> output(statement->getOutputMetadata(status.Get()));
  status.Check();
  const unsigned type = statement->getType(status.Get());
  const unsigned input_count = input->getCount(status.Get());
  status.Check();
  // Values are bound by position, so a parser that counted differently from the server would shift
  // them to the wrong markers.
  if (param_check_ && input_count != params_.size()) {
    throw FbError("The statement has " + std::to_string(input_count) + " parameter markers, but " +
                  std::to_string(params_.size()) + " parameters were found in its text");
  }
  // Keeps values already set in slots that still exist and adds default ones for the rest.
  if (!param_check_) params_.resize(input_count);
  decoder_ = std::make_unique<RowDecoder>(client, output.get());
  statement_ = std::move(statement);
  input_metadata_ = std::move(input);
  output_metadata_ = std::move(output);
  statement_type_ = type;
  prepared_attach_serial_ = database_->AttachSerial();
}

void Statement::Unprepare() {
  // The cursor goes first because it was opened from the statement released below. The text and
  // the parameter values survive.
  Close();
  row_.reset();
  decoder_.reset();
  output_metadata_.reset();
  input_metadata_.reset();
  // Releasing the last reference frees the statement on the server.
  statement_.reset();
  returns_rows_ = false;
}

void Statement::Execute() {
  if (transaction_ == nullptr) throw FbError("Statement has no transaction");
  if (!Prepared()) Prepare();
  Close();
  row_.reset();
  const BlobContext context = Context();
  Status status(context.client);
  std::optional<InputMessage> input;
  // input lives until the function returns, so the raw buffer pointer taken from it stays valid
  // during the server call. Without parameters both pointers are null.
  if (!params_.empty()) input.emplace(context, input_metadata_.get(), params_);
  Firebird::IMessageMetadata* input_metadata = input ? input->Metadata() : nullptr;
  unsigned char* input_buffer = input ? input->Buffer() : nullptr;
  message_.assign(decoder_->MessageLength(), 0);

  returns_rows_ = statement_type_ == isc_info_sql_stmt_select || statement_type_ == isc_info_sql_stmt_select_for_upd;
  if (returns_rows_) {
    cursor_.reset(statement_->openCursor(status.Get(), context.transaction, input_metadata, input_buffer,
                                         output_metadata_.get(), 0));
    status.Check();
    cursor_start_serial_ = transaction_->StartSerial();
    // The result is ignored because an empty set is no error: HasRow() is then false and the
    // cursor is already closed.
    if (go_to_first_record_) Fetch();
    return;
  }
  const bool has_output = !decoder_->Names().empty();
  statement_->execute(status.Get(), context.transaction, input_metadata, input_buffer,
                      has_output ? output_metadata_.get() : nullptr, has_output ? message_.data() : nullptr);
  status.Check();
  if (has_output) row_ = decoder_->Decode(message_.data(), context);
}

bool Statement::Fetch() {
  if (!cursor_) return false;
  // Being active does not prove it is the same transaction. A cursor opened at start serial 5 is
  // refused after a commit and a new start, which raise the serial to 6.
  if (transaction_ == nullptr || !transaction_->Active() || transaction_->StartSerial() != cursor_start_serial_) {
    Close();
    throw FbError("The transaction of the cursor has ended");
  }
  const BlobContext context = Context();
  Status status(context.client);
  const int result = cursor_->fetchNext(status.Get(), message_.data());
  // Errors are thrown here, so another result than RESULT_OK below means the end of the rows.
  status.Check();
  if (result != Firebird::IStatus::RESULT_OK) {
    Close();
    row_.reset();
    return false;
  }
  row_ = decoder_->Decode(message_.data(), context);
  return true;
}

// Leaves row_ alone, so a row that was already read can still be used after closing.
void Statement::Close() {
  // Releasing the cursor closes it, also when its transaction has ended.
  cursor_.reset();
}

const std::vector<Value>& Statement::CurrentRow() const {
  if (!row_) throw FbError("There is no current row");
  return *row_;
}

std::vector<Value> Statement::TakeRow() {
  if (!row_) throw FbError("There is no current row");
  std::vector<Value> row = std::move(*row_);
  // A moved-from optional still holds a value; without the reset HasRow() would go on reporting a
  // row.
  row_.reset();
  return row;
}

const std::vector<std::string>& Statement::FieldNames() const {
  static const std::vector<std::string> none;
  return decoder_ ? decoder_->Names() : none;
}

// When two columns share a name the first wins: with ID, NAME, ID, "id" gives 0.
size_t Statement::FieldIndex(std::string_view name) const {
  const auto& names = FieldNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameTextAnsi(names[i], name)) return i;
  }
  throw FbError("Field '" + std::string(name) + "' not found");
}

}  // namespace vantrel::fb
