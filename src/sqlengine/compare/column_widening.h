#pragma once

namespace vantrel::sqlengine {

class TFldData;

// Whether the server can change a column from `from` to `to` in place,
// keeping every value: widening within a family of types.
bool WidensInPlace(const TFldData& from, const TFldData& to);

}  // namespace vantrel::sqlengine
