#pragma once

namespace vantrel::sqlengine {

class TObjs;
class TStatementSink;

struct TSchemaCompareOptions {
  // Tables that the source no longer has are dropped only when this is set;
  // otherwise a comment says that they were kept (their data stay).
  bool AllowDrop = false;
};

// Emits into `sink` the statements that turn a database built as `target`
// describes into one that `source` describes, each statement after those that
// create what it uses. Data are not compared. What uses a changed object lets
// go of it first and gets it back last: procedures and triggers are reduced to
// stubs and restored, views are dropped and created again. A column whose type
// widens is altered in place, so its data survive.
void CompareModels(TObjs& source, TObjs& target, TStatementSink& sink, const TSchemaCompareOptions& options);

}  // namespace vantrel::sqlengine
