#include "support/signing/signed_version.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(SignedVersion, VersionsCompareOnlyWithTheSameNumberOfFields) {
  const struct {
    const char* a;
    const char* b;
    std::optional<int> order;
  } cases[] = {
      {"2.1.0.0", "2.1.0.0", 0},   {"2.1.0.0", "2.1.0.10", -1}, {"2.10", "2.9", 1},
      {"0002.1", "2.1", 0},        {"999999999", "1", 1},      {"2.1", "2.1.0.0", std::nullopt},
      {"2.1.0.0", "2.1", std::nullopt}, {"2.1.0.0 ", "2.1.0.0", std::nullopt}, {"", "", std::nullopt},
      {"2.1.", "2.1.", std::nullopt},   {"1.2.3.4.5", "1.2.3.4.5", std::nullopt},
      {"1234567890", "1", std::nullopt}, {"-1", "1", std::nullopt}, {"2,1", "2,1", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareStrictVersions(c.a, c.b), c.order) << c.a << " " << c.b;
  }
}

TEST(SignedVersion, ARangeHoldsItsEndsAndWhatLiesBetween) {
  const SignedVersionRange range{.lowest = "1.0.0.0", .highest = "1.0.9.0"};
  for (const char* inside : {"1.0.0.0", "1.0.5.7", "1.0.9.0"}) EXPECT_TRUE(InSignedRange(inside, range)) << inside;
  for (const char* outside : {"0.9.9.9", "1.0.9.1", "1.0", "1.0.0", "", "1.0.0.0.0"})
    EXPECT_FALSE(InSignedRange(outside, range)) << outside;
  EXPECT_EQ(RangeText(range), "1.0.0.0 to 1.0.9.0");
  EXPECT_EQ(RangeText({.lowest = "1.0", .highest = "1.0"}), "1.0");
}

}  // namespace
}  // namespace vantrel
