#pragma once

#include <curl/curl.h>

#include <memory>

namespace vantrel {

struct CurlEasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

using CurlHandle = std::unique_ptr<CURL, CurlEasyCleanup>;

// A new libcurl handle, after libcurl's process-wide set-up, which is done once
// for every user of libcurl in the process and before any thread can race it.
// Null when the set-up or the handle failed.
CurlHandle NewCurlHandle();

}  // namespace vantrel
