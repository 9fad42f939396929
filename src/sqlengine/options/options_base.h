#pragma once

namespace vantrel::sqlengine {

// Settings objects are small values that each component owns a copy of; they are
// handed from one component to another by copying, never by sharing a pointer.
// `Assign` and `AssignTo` are that copy: every property and every nested
// settings object. Nested settings are plain members, so a copy writes the
// values into the owned object and a reference to it stays valid.
template <class T>
class TOptionsBase {
 public:
  void Assign(const T& source) { static_cast<T&>(*this) = source; }
  void AssignTo(T& dest) const { dest = static_cast<const T&>(*this); }

  bool operator==(const TOptionsBase&) const = default;
};

}  // namespace vantrel::sqlengine
