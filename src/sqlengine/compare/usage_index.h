#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantrel::sqlengine {

class TDbObj;
class TObjs;

// Which views, routines (procedures, functions, packages) and triggers of one
// model use which objects: the names their texts mention, the links the
// parser recorded, and a trigger's table.
class UsageIndex {
 public:
  explicit UsageIndex(const TObjs& objs);

  // The views, routines and triggers that use `used`.
  const std::vector<TDbObj*>& UsersOf(const TDbObj* used) const { return Find(users_, used); }

  // The objects that `user` uses.
  const std::vector<TDbObj*>& UsedBy(const TDbObj* user) const { return Find(used_, user); }

 private:
  using Links = std::unordered_map<const TDbObj*, std::vector<TDbObj*>>;

  static const std::vector<TDbObj*>& Find(const Links& links, const TDbObj* obj);
  template <class List>
  void AddNames(const List& list);
  void Scan(TDbObj& user, std::string_view text);
  void Link(TDbObj& user, TDbObj* used);

  std::unordered_multimap<std::string, TDbObj*> by_name_;
  Links users_;  // by the object used
  Links used_;   // by the user
};

}  // namespace vantrel::sqlengine
