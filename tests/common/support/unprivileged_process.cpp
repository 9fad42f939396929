/*
 * Turns a root process into an unprivileged one, changing the user last because the earlier steps
 * need root.
 */
#include "common/support/unprivileged_process.h"

#include <grp.h>
#include <unistd.h>

namespace vantrel::testing {

bool DropRootPrivileges() {
  if (::geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace vantrel::testing
