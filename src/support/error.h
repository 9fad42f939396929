#pragma once

#include <stdexcept>
#include <string>

namespace vantrel {

// The one exception type of the program. A stage catches it at its boundary and
// turns it into a numbered code; the message is shown after "Грешка: ".
class VantrelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vantrel
