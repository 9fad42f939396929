#include "sqlengine/compare/usage_index.h"

#include <algorithm>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

void ForEachName(std::string_view text, const std::function<void(const std::string&)>& found) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'') {
      const std::size_t end = text.find('\'', i + 1);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      const std::size_t end = text.find('\n', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '"') {
      const std::size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos) return;
      found(std::string(text.substr(i + 1, end - i - 1)));
      i = end + 1;
    } else if (IsWordChar(c)) {
      std::size_t end = i;
      while (end < text.size() && IsWordChar(text[end])) ++end;
      std::string word(text.substr(i, end - i));
      for (char& ch : word) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      }
      found(word);
      i = end;
    } else {
      ++i;
    }
  }
}

template <class List>
void UsageIndex::AddNames(const List& list) {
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
  if (used == nullptr || used == &user) return;
  std::vector<TDbObj*>& uses = used_[&user];
  if (std::find(uses.begin(), uses.end(), used) != uses.end()) return;
  uses.push_back(used);
  users_[used].push_back(&user);
}

}  // namespace vantrel::sqlengine
