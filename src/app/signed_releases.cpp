/*
 * Keeps one version text per module type under a machine-wide registry key and holds nothing in
 * memory: each access goes through a new store object on the default path. Record overwrites
 * without comparing, so the stored value stays the highest only when CheckNotOlder has accepted
 * the version first.
 */
#include "app/signed_releases.h"

#include "platform/registry_helpers.h"
#include "platform/registry_store.h"
#include "support/error.h"
#include "support/signing/package_manifest.h"
#include "support/signing/signed_version.h"

namespace vantrel {
namespace {

const std::string kSignedReleasesKey = std::string(MakerKey) + "\\SignedReleases";

std::string ValueName(int module_type) { return "Module" + std::to_string(module_type); }

RegistryStore Store() { return RegistryStore(RegistryStore::DefaultPath()); }

}  // namespace

// Asks for the key and not for a value, so a record of one module type counts for the whole
// installation.
bool SignedReleases::AnyRecorded() { return Store().KeyExists(RootKey::LocalMachine, kSignedReleasesKey); }

std::optional<std::string> SignedReleases::Highest(int module_type) {
  return Store().ReadString(RootKey::LocalMachine, kSignedReleasesKey, ValueName(module_type));
}

void SignedReleases::CheckNotOlder(int module_type, const std::string& version) {
  const std::optional<std::string> highest = Highest(module_type);
  // A module type without a record accepts every version, even one that could not be compared.
  if (!highest) return;
  const std::optional<int> order = CompareStrictVersions(version, *highest);
  if (!order)
    throw PackageRejected("the package's version " + version + " cannot be compared with " + *highest +
                          ", the signed release of module type " + std::to_string(module_type) + " installed");
  // An equal version gives 0 and passes, so the recorded release can be installed again.
  if (*order < 0)
    throw PackageRejected("the package brings version " + version + " of module type " + std::to_string(module_type) +
                          ", older than the signed release " + *highest + " installed");
}

void SignedReleases::Record(int module_type, const std::string& version) {
  if (!Store().WriteString(RootKey::LocalMachine, kSignedReleasesKey, ValueName(module_type), version))
    throw VantrelError("cannot write the registry store " + RegistryStore::DefaultPath());
}

}  // namespace vantrel
