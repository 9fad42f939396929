/*
 * Builds a two-way map between the objects of one model and the views, routines and triggers that
 * use them. The constructor first registers the names a text may mention and only then scans the
 * texts, since a name resolves only against what is already registered. Each hit goes through
 * Link, which fills both directions together. The maps hold plain pointers, so the model must
 * outlive the index.
 */
#include "sqlengine/compare/usage_index.h"

#include <algorithm>

#include "sqlengine/model/names_in_text.h"
#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {

template <class List>
void UsageIndex::AddNames(const List& list) {
  // Objects of different kinds may share a name, such as a table and a generator; both are kept,
  // and a text with that name links to both.
  for (const auto& [key, obj] : list.Items()) by_name_.emplace(obj->Name(), obj.get());
}

UsageIndex::UsageIndex(const TObjs& objs) {
  AddNames(objs.Tables());
  AddNames(objs.Views());
  AddNames(objs.Procedures());
  AddNames(objs.Functions());
  AddNames(objs.Packages());
  AddNames(objs.Domains());
  AddNames(objs.Exceptions());
  AddNames(objs.Generators());
  AddNames(objs.UDFs());
  for (const auto& [key, view] : objs.Views().Items()) Scan(*view, view->Source);
  for (const auto& [key, procedure] : objs.Procedures().Items()) {
    Scan(*procedure, procedure->GetParamsText() + "\n" + procedure->Source);
  }
  for (const auto& [key, function] : objs.Functions().Items()) {
    Scan(*function, function->GetParamsText() + "\n" + function->Source);
  }
  // A package's header and body stand for it: what either uses, it uses.
  for (const auto& [key, package] : objs.Packages().Items()) {
    Scan(*package, package->Source + "\n" + package->BodySource);
  }
  for (const auto& [key, trigger] : objs.Triggers().Items()) {
    Scan(*trigger, trigger->Source);
    if (trigger->TableObject() != nullptr) Link(*trigger, trigger->TableObject());
  }
}

const std::vector<TDbObj*>& UsageIndex::Find(const Links& links, const TDbObj* obj) {
  // An object without links gets this shared empty list, so the returned reference stays valid.
  static const std::vector<TDbObj*> kNone;
  const auto it = links.find(obj);
  return it == links.end() ? kNone : it->second;
}

void UsageIndex::Scan(TDbObj& user, std::string_view text) {
  ForEachName(text, [&](const std::string& name) {
    const auto [first, last] = by_name_.equal_range(name);
    for (auto it = first; it != last; ++it) Link(user, it->second);
  });
  for (const auto& link : user.DependsOn()) Link(user, link->Target);
}

void UsageIndex::Link(TDbObj& user, TDbObj* used) {
  // A recursive procedure does not count as its own user.
  if (used == nullptr || used == &user) return;
  std::vector<TDbObj*>& uses = used_[&user];
  // The same pair can come from the text, from DependsOn and from a trigger's table; it is stored
  // once.
  if (std::find(uses.begin(), uses.end(), used) != uses.end()) return;
  uses.push_back(used);
  users_[used].push_back(&user);
}

}  // namespace vantrel::sqlengine
