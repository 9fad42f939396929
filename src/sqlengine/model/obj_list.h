#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel::sqlengine {

// Orders keys byte by byte, or without regard to ASCII case for the database
// kinds whose identifiers ignore it.
struct TKeyLess {
  using is_transparent = void;
  bool CaseInsensitive = false;
  bool operator()(std::string_view a, std::string_view b) const;
};

// One of a model's per-kind lists: objects of one class, each owned, ordered
// by key so that generated scripts come out sorted and a lookup costs log n.
template <class T>
class TObjList {
 public:
  using Map = std::map<std::string, std::unique_ptr<T>, TKeyLess>;

  T* Find(std::string_view key) const {
    auto it = FItems.find(key);
    return it == FItems.end() ? nullptr : it->second.get();
  }

  // Files `obj` under `key` unless the key is taken; `obj` is left untouched
  // then. Answers whether it was filed.
  bool Insert(std::string key, std::unique_ptr<T>& obj) {
    auto [it, inserted] = FItems.try_emplace(std::move(key));
    if (inserted) it->second = std::move(obj);
    return inserted;
  }

  // Re-sorts under the key order of `less` with each object's key from
  // `key_of`; an object whose new key is taken goes to `displaced`.
  template <class KeyOf, class Displaced>
  void Rebuild(TKeyLess less, KeyOf key_of, Displaced displaced) {
    Map old = std::exchange(FItems, Map(less));
    for (auto& entry : old) {
      std::unique_ptr<T> obj = std::move(entry.second);
      std::string key = key_of(*obj);
      if (!Insert(std::move(key), obj)) displaced(std::move(obj));
    }
  }

  // Takes the object filed under `key` out of the list; null when none is.
  std::unique_ptr<T> Take(std::string_view key) {
    auto it = FItems.find(key);
    if (it == FItems.end()) return nullptr;
    std::unique_ptr<T> taken = std::move(it->second);
    FItems.erase(it);
    return taken;
  }
  void Clear() { FItems.clear(); }
  std::size_t Count() const { return FItems.size(); }
  const Map& Items() const { return FItems; }

 private:
  Map FItems;
};

}  // namespace vantrel::sqlengine
