#pragma once

#include <vector>

namespace vantrel::sqlengine {

class TFldData;

// Computed columns that read other tables, in an order the server can add
// them: each after the pending columns of the tables it reads (which may read
// others in turn), otherwise as given; a cycle keeps its order.
std::vector<const TFldData*> AfterWhatTheyRead(std::vector<const TFldData*> pending);

}  // namespace vantrel::sqlengine
