/*
 * Runs one statement or procedure call in its own transaction and turns failures into a false
 * result. The text is classified by its first seven characters, its values are bound by position,
 * and the transaction is committed on success or rolled back after the query object is gone. Only
 * errors from binding a data statement or from executing are passed on as text; a failed start,
 * preparation or commit gives false with an empty text.
 */
#include "platform/firebird/statement_runner.h"

#include <exception>

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

bool IsDataStatement(const std::string& statement) {
  // The blank is part of the match, so "SELECT" followed by a line break, or a line with leading
  // blanks, is treated as a procedure name.
  const std::string prefix = AnsiUpperCase(statement.substr(0, 7));
  return prefix == "SELECT " || prefix == "UPDATE " || prefix == "INSERT " || prefix == "DELETE ";
}

// For P and three values the text is "EXECUTE  PROCEDURE P(?P0,?P1,?P2)"; with none the
// parentheses are left out.
std::string ProcedureCallText(const std::string& statement, size_t value_count) {
  std::string text = "EXECUTE  PROCEDURE " + statement;
  if (value_count > 0) {
    text += "(?P0";
    for (size_t i = 1; i < value_count; ++i) text += ",?P" + std::to_string(i);
    text += ")";
  }
  return text;
}

// Too few values are an error, while surplus ones are ignored.
void BindValues(fb::Statement& query, const std::vector<fb::Value>& values) {
  auto& params = query.Params();
  if (values.size() < params.size()) {
    throw fb::FbError("The statement has " + std::to_string(params.size()) + " parameters, but " +
                      std::to_string(values.size()) + " values were given");
  }
  for (size_t i = 0; i < params.size(); ++i) params[i] = values[i];
}

}  // namespace

bool ExecuteStatement(fb::Database& database, const std::string& statement, const std::vector<fb::Value>& values,
                      std::string& error_text) {
  if (!database.Connected()) return false;
  bool result = false;
  // Receives only errors of the execution itself; other failures leave it empty.
  std::string caught_error;
  fb::Transaction transaction(&database);
  transaction.SetTimeoutAction(fb::TransactionAction::Commit);
  {
    fb::Statement query(&database, &transaction);
    // Fetching at once brings errors raised while the first row is produced into execute(), where
    // their text is kept.
    query.SetGoToFirstRecordOnExecute(true);
    auto execute = [&] {
      try {
        query.Execute();
      } catch (const std::exception& error) {
        caught_error = error.what();
        throw;
      }
    };
    try {
      transaction.StartTransaction();
      if (IsDataStatement(statement)) {
        query.SetSQL(statement);
        // A shortage of values is reported like an error of the execution, so
        // the caller learns why the statement did not run.
        try {
          BindValues(query, values);
        } catch (const std::exception& error) {
          caught_error = error.what();
          throw;
        }
        execute();
      } else {
        query.SetSQL(ProcedureCallText(statement, values.size()));
        // Preparing outside execute() keeps the message of a rejected call out of error_text, and
        // gives the server's check before values are bound.
        if (!query.Prepared()) query.Prepare();
        BindValues(query, values);
        execute();
      }
      if (transaction.Active()) transaction.Commit();
      result = true;
    } catch (const std::exception&) {
      // The result stays false.
    }
  }
  try {
    // Rolls back whatever a failed statement left open.
    if (transaction.Active()) transaction.Rollback();
  } catch (const std::exception&) {
    // Nothing may stay active here, because the destructor would commit it under the time-out
    // action set above.
    transaction.Abandon();
  }
  error_text = caught_error;
  return result;
}

}  // namespace vantrel
