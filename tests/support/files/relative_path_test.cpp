/*
 * Checks by table how a path is joined to a base folder: absolute and blank paths come back
 * unchanged, and the others are appended directly to the base, less one leading backslash.
 */
#include "support/files/relative_path.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ExpandRelativePath, JoinsRelativePathsToTheBaseFolder) {
  struct Case {
    const char* path;
    const char* base;
    const char* expected;
  };
  for (const Case& c : {
           Case{"/x/pkg.qvr", "/opt/inst/", "/x/pkg.qvr"},            // absolute
           Case{"//srv/share/pkg.qvr", "/opt/inst/", "//srv/share/pkg.qvr"},
           Case{"\\pkg.qvr", "/opt/inst/", "/opt/inst/pkg.qvr"},      // leading "\" dropped
           Case{"pkg.qvr", "/opt/inst/", "/opt/inst/pkg.qvr"},
           Case{"sub/pkg.qvr", "/opt/inst/", "/opt/inst/sub/pkg.qvr"},
           Case{"\\\\srv\\pkg.qvr", "/opt/inst/", "/opt/inst/\\srv\\pkg.qvr"},  // only one "\" goes
           Case{"pkg.qvr", "/opt/inst", "/opt/instpkg.qvr"},          // no delimiter inserted
           Case{"", "/opt/inst/", ""},
           Case{"   ", "/opt/inst/", "   "},
           Case{" \t", "/opt/inst/", " \t"},
           Case{" pkg.qvr", "/opt/inst/", "/opt/inst/ pkg.qvr"},
       }) {
    // The quotes in the failure message make blank paths and leading spaces visible. Joining is
    // plain concatenation, so "/opt/inst" and "pkg.qvr" give "/opt/instpkg.qvr".
    EXPECT_EQ(ExpandRelativePath(c.path, c.base), c.expected) << '"' << c.path << '"';
  }
}

}  // namespace
}  // namespace vantrel
