#pragma once

#include <string>
#include <vector>

namespace vantrel::sqlengine {

class TObjs;
class TStatementSink;

struct TSchemaCompareOptions {
  // Tables and columns that the source no longer has (and columns that can
  // only change by being dropped and added again) are dropped only when this
  // is set; otherwise each is a problem and nothing should be written.
  bool AllowDrop = false;
};

// What the comparison cannot write as asked: the object (TABLE, TABLE.COLUMN,
// or a kind and name) and why.
struct TCompareProblem {
  std::string Object;
  std::string Reason;
};

// A condition that the rows of the old database must meet for a statement
// to succeed or to keep its data: `Query` selects a row exactly when the
// condition fails.
struct TRowCheck {
  std::string Object;
  std::string Reason;
  std::string Query;
};

struct TSchemaCompareResult {
  // While any is here, the statements written do not make the source's schema.
  std::vector<TCompareProblem> Problems;
  // Worth asking a live old database before its statements run.
  std::vector<TRowCheck> RowChecks;
};

// Emits into `sink` the statements that turn a database built as `target`
// describes into one that `source` describes, each statement after those that
// create what it uses, additions before removals. Data are not compared.
// What uses a changed object lets go of it first and gets it back last:
// procedures and triggers are reduced to stubs and restored, views (with
// their triggers) are dropped and created again. A column whose type widens
// is altered in place, so its data survive. Objects are compared by their
// definitions as the server understands them, so a database and its own
// extract compare equal.
TSchemaCompareResult CompareModels(const TObjs& source, const TObjs& target, TStatementSink& sink,
                                   const TSchemaCompareOptions& options);

}  // namespace vantrel::sqlengine
