#pragma once

namespace vantrel::sqlengine {

class TDbObj;
class TStatementSink;

// Adds to `sink` a description statement (kind TStatementKind::Description) for the object:
// its description text written by the model; nothing when the model writes
// none. A column is named with its table or view, a parameter with its
// procedure.
void AddDescription(TStatementSink& sink, const TDbObj& Obj);

}  // namespace vantrel::sqlengine
