#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The separator between the fields of a version text such as "1.0.1.0".
inline constexpr char VersionSeparator = '.';

// 1 when version `a` is newer than `b`, -1 when older, 0 when equal. Fields are
// compared as numbers; missing, empty and invalid fields count 0.
int CompareVersions(std::string_view a, std::string_view b);

// The first four fields of `v`, each with at least five digits, joined with
// ".": text order of the keys is version order while fields stay within
// 0..99999.
std::string VersionSortKey(std::string_view v);

}  // namespace vantrel
