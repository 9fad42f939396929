#pragma once

namespace vantrel::sqlengine {

// What the engine's events name as their sender: an executor, or the parser it
// created for a load. A handler that cares which one called asks its class name.
class TObject {
 public:
  virtual ~TObject() = default;
  virtual const char* ClassName() const = 0;
};

}  // namespace vantrel::sqlengine
