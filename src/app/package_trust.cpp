/*
 * Weighs the settings against the recorded release history: the result either lets unsigned
 * packages in or carries at least one key, since a requirement without a key ends in
 * PackageRejected.
 */
#include "app/package_trust.h"

#include "app/signed_releases.h"
#include "support/config/settings.h"
#include "support/signing/manifest_check.h"

namespace vantrel {

PackageTrust DecidePackageTrust(const Settings& settings) {
  PackageTrust trust;
  trust.keys = ParseTrustedKeys(settings.TrustedPackageKeys);
  // The registry store is asked last, so settings that already demand signatures spare the lookup.
  trust.required = settings.RequireSignedPackages || !trust.keys.empty() || SignedReleases::AnyRecorded();
  if (!trust.required || !trust.keys.empty()) return trust;
  if (!settings.FileRead)
    throw PackageRejected("the settings file could not be read, and this installation installs signed packages only");
  throw PackageRejected("signed packages are required, but TrustedPackageKeys names no key");
}

}  // namespace vantrel
