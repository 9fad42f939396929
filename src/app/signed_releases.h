#pragma once

#include <optional>
#include <string>

namespace vantrel {

// The highest signed release installed of each module, kept in the registry
// store under MakerKey\SignedReleases as string values "Module<type>", so that
// a genuine but older signed package cannot take an installation back to the
// flaws its newer release fixed. The key's presence also marks an installation
// that has installed signed packages: it then refuses unsigned ones even when
// its settings file is gone.
class SignedReleases {
 public:
  // Whether any signed release was ever recorded here.
  static bool AnyRecorded();
  static std::optional<std::string> Highest(int module_type);
  // Raises PackageRejected when `version` is older than the release recorded
  // for `module_type`, or cannot be compared with it strictly.
  static void CheckNotOlder(int module_type, const std::string& version);
  // Records `version` as the module's highest signed release. The store is
  // replaced in one step; raises VantrelError when it cannot be written.
  static void Record(int module_type, const std::string& version);
};

}  // namespace vantrel
