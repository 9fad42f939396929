#include "net/curl_handle.h"

namespace vantrel {
namespace {

// Kept for the whole process; cleaned up at its end.
struct CurlGlobal {
  CurlGlobal() : ready(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
  ~CurlGlobal() {
    if (ready) curl_global_cleanup();
  }
  const bool ready;
};

}  // namespace

CurlHandle NewCurlHandle() {
  static const CurlGlobal global;
  return CurlHandle(global.ready ? curl_easy_init() : nullptr);
}

}  // namespace vantrel
