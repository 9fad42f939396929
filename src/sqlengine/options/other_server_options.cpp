#include "sqlengine/options/other_server_options.h"

namespace vantrel::sqlengine {
namespace {

// A fresh object of the same class that keeps the server version: the version is
// the owner's setting, the rest describes the script.
template <class T>
void ResetKeepingVersion(T& options) {
  T reset;
  reset.SQLServerVersion = options.SQLServerVersion;
  options = reset;
}

}  // namespace

void TMSSQLServerOptions::Reset() { ResetKeepingVersion(*this); }
void TMySQLServerOptions::Reset() { ResetKeepingVersion(*this); }
void TASAServerOptions::Reset() { ResetKeepingVersion(*this); }
void TASEServerOptions::Reset() { ResetKeepingVersion(*this); }

}  // namespace vantrel::sqlengine
