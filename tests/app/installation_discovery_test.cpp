/*
 * Checks, without an installation, how the client lines setting becomes the query of the catalogue
 * address. SplitClientLines cuts the setting at the bars, and CatalogueQueryURL closes the lines
 * with "@" and writes their bytes in hex.
 */
#include "app/installation_discovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

TEST(CatalogueQuery, ClientLinesEachEndWithAnAtSignAndAreHexEncoded) {
  struct Case {
    std::string setting;
    std::string url;
  };
  const std::string endpoint = "http://127.0.0.1:1/update/getupdate.php";
  const std::vector<Case> cases = {
      {"", endpoint},
      {"A|B", endpoint + "?client=41404240"},
      {"A", endpoint + "?client=4140"},
      {"|", endpoint + "?client=4040"},  // two empty lines
      {"\xC0\xE1 1", endpoint + "?client=C0E1203140"},  // Windows-1251 bytes, blank included
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(CatalogueQueryURL(endpoint, SplitClientLines(c.setting)), c.url);
  }
}

TEST(CatalogueQuery, ClientLinesSplitAtEveryBar) {
  // No lines at all, not one empty line, which would add "?client=40".
  EXPECT_EQ(SplitClientLines(""), std::vector<std::string>{});
  EXPECT_EQ(SplitClientLines("one"), std::vector<std::string>{"one"});
  // Three bars give four lines, the last one empty.
  EXPECT_EQ(SplitClientLines("a||b|"), (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace
}  // namespace vantrel
