#pragma once

namespace vantrel::testing {

// For a child process of a death test that must meet the permission checks an
// ordinary account meets: root passes every one, so as root the process becomes
// the user and group "nobody" (65534). Returns false when that fails.
bool DropRootPrivileges();

}  // namespace vantrel::testing
