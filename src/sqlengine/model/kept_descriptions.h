#pragma once

#include <map>
#include <string>

namespace vantrel::sqlengine {

class TDbObj;

// The descriptions of an object that a statement defines anew in place (ALTER,
// CREATE OR ALTER; not RECREATE, which drops it first): the server keeps the
// object's own, and those of the parameters or view columns of the new
// definition that keep their names.
class TKeptDescriptions {
 public:
  explicit TKeptDescriptions(const TDbObj& was);

  // Gives `now` and its parameters or columns of the kept names those
  // descriptions.
  void ApplyTo(TDbObj& now) const;

 private:
  std::string FOwn;
  std::map<std::string, std::string> FFields;  // by name
};

}  // namespace vantrel::sqlengine
