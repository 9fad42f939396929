/*
 * Fetches a short text over HTTP in one blocking libcurl request, collecting the body in memory
 * through a write callback. Failures of the transfer, the size limit and the status each become a
 * message in the caller's string.
 */
#include "net/fetch_text.h"

#include <string>
#include <utility>

#include "net/curl_handle.h"
#include "support/error.h"

namespace vantrel {
namespace {

struct Body {
  std::string text;
  bool too_large = false;
};

// libcurl calls this once per received piece; returning fewer bytes than it was given aborts the
// transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  Body& body = *static_cast<Body*>(target);
  const size_t bytes = size * count;
  if (body.text.size() + bytes > kMaxFetchedTextSize) {
    body.too_large = true;
    return 0;  // ends the transfer with a write error
  }
  body.text.append(data, bytes);
  return bytes;
}

// No answer within these limits counts as no answer: the run must not hang on
// a site that accepts the connection and then says nothing.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;

}  // namespace

std::string FetchText(const std::string& url, std::string& failure) {
  failure.clear();
  const CurlHandle handle = NewCurlHandle();
  if (!handle) throw VantrelError("The HTTP library cannot start a request");
  CURL* const curl = handle.get();
  Body body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  // Together with the next option: below 1 byte per second for 60 seconds ends the transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode result = curl_easy_perform(curl);
  // Checked before the result, because the callback's refusal also makes curl_easy_perform fail
  // and would otherwise be reported as "no answer".
  if (body.too_large) {
    failure = "the answer is larger than " + std::to_string(kMaxFetchedTextSize) + " bytes";
    return {};
  }
  if (result != CURLE_OK) {
    failure = std::string("no answer: ") + curl_easy_strerror(result);
    return {};
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    failure = "the answer has HTTP status " + std::to_string(status);
    return {};
  }
  // A member of a local is not moved implicitly, so without std::move the body would be copied.
  return std::move(body.text);
}

}  // namespace vantrel
