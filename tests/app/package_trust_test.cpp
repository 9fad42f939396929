// Which packages an installation installs, and the signed release it keeps
// per module, over a registry store of the test's own.
#include "app/package_trust.h"

#include <gtest/gtest.h>

#include "app/signed_releases.h"
#include "common/support/scoped_environment.h"
#include "common/support/temp_folder.h"
#include "support/config/settings.h"
#include "support/signing/package_manifest.h"

namespace vantrel {
namespace {

class PackageTrustTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  testing::ScopedEnvironment registry_{"VANTREL_REGISTRY", (folder_ / "registry.reg").string()};
  const std::string key_ = PublicKeyText(SecretKey::Generate().Public());
};

TEST_F(PackageTrustTest, SignedPackagesAreRequiredByTheSettingsOrByAnEarlierSignedInstall) {
  Settings unsigned_run;
  unsigned_run.FileRead = true;
  EXPECT_FALSE(DecidePackageTrust(unsigned_run).required);
  Settings keyed = unsigned_run;
  keyed.TrustedPackageKeys = key_;
  const PackageTrust trust = DecidePackageTrust(keyed);
  EXPECT_TRUE(trust.required);
  ASSERT_EQ(trust.keys.size(), 1u);
  EXPECT_EQ(PublicKeyText(trust.keys[0]), key_);

  Settings required_without_key = unsigned_run;
  required_without_key.RequireSignedPackages = true;
  EXPECT_THROW(DecidePackageTrust(required_without_key), PackageRejected);
  Settings unreadable_key = keyed;
  unreadable_key.TrustedPackageKeys = key_ + "|";
  EXPECT_THROW(DecidePackageTrust(unreadable_key), PackageRejected);

  // Once a signed release is installed, a settings file that cannot be read
  // (the defaults, no key) refuses every package rather than run one unchecked.
  SignedReleases::Record(2, "2.1.0.0");
  try {
    DecidePackageTrust(Settings{});
    ADD_FAILURE() << "an installation of signed packages ran without its settings";
  } catch (const PackageRejected& refused) {
    EXPECT_NE(std::string(refused.what()).find("the settings file could not be read"), std::string::npos);
  }
  EXPECT_TRUE(DecidePackageTrust(keyed).required);
}

TEST_F(PackageTrustTest, ASignedReleaseIsNeverFollowedByAnOlderOne) {
  EXPECT_FALSE(SignedReleases::AnyRecorded());
  EXPECT_NO_THROW(SignedReleases::CheckNotOlder(2, "1.0.0.0"));
  SignedReleases::Record(2, "2.1.0.0");
  EXPECT_TRUE(SignedReleases::AnyRecorded());
  EXPECT_EQ(SignedReleases::Highest(2), "2.1.0.0");
  EXPECT_EQ(SignedReleases::Highest(3), std::nullopt);
  for (const char* allowed : {"2.1.0.0", "2.1.0.1", "10.0.0.0"}) EXPECT_NO_THROW(SignedReleases::CheckNotOlder(2, allowed));
  // Older, or not comparable field by field ("2.2" is not "2.2.0.0").
  for (const char* refused : {"2.0.9.9", "2.0.0.0", "2.2", "2.2.0.0.0"})
    EXPECT_THROW(SignedReleases::CheckNotOlder(2, refused), PackageRejected) << refused;
  EXPECT_NO_THROW(SignedReleases::CheckNotOlder(3, "0.1"));  // each module keeps its own
}

}  // namespace
}  // namespace vantrel
