#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Versions in signed fields are compared strictly: a version text is one to
// four fields of decimal digits separated by ".", and two versions compare only
// when they have the same number of fields, so "2.1" never stands for
// "2.1.0.0" where a signature is the reason to believe it.
bool IsStrictVersion(std::string_view text);

// -1, 0 or 1 as `a` is older than, equal to or newer than `b`; nothing when
// either is no strict version or their numbers of fields differ.
std::optional<int> CompareStrictVersions(std::string_view a, std::string_view b);

// The versions of the company databases that a package's statements and
// scripts are written for, both ends included.
struct SignedVersionRange {
  std::string lowest;
  std::string highest;

  bool operator==(const SignedVersionRange&) const = default;
};

// Whether `version` lies in `range`, compared strictly.
bool InSignedRange(std::string_view version, const SignedVersionRange& range);

// "2.0.0.0" for a range of one version, else "2.0.0.0 to 2.0.9.0".
std::string RangeText(const SignedVersionRange& range);

}  // namespace vantrel
