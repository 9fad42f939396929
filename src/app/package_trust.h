#pragma once

#include <vector>

#include "support/signing/ed25519.h"

namespace vantrel {

struct Settings;

// Which packages an installation installs. Signed ones only, by one of `keys`,
// when `required`: the settings ask for it (RequireSignedPackages, or a key
// in TrustedPackageKeys), or the installation has installed a signed package
// before (SignedReleases), which holds even when the settings file is gone.
struct PackageTrust {
  bool required = false;
  std::vector<PublicKey> keys;  // empty unless required
};

// Raises PackageRejected when signed packages are required but no key can be
// had: the key setting is empty, holds a text that is no key, or the settings
// file could not be read. Reads the registry store.
PackageTrust DecidePackageTrust(const Settings& settings);

}  // namespace vantrel
