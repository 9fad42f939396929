#include "net/one_way_request.h"

#include "net/curl_handle.h"

namespace vantrel {
namespace {

constexpr long kConnectTimeoutMs = 5000;
constexpr long kTotalTimeoutMs = 15000;

// The answer's body is of no interest: stop the transfer once the headers are in.
size_t StopAtBody(char*, size_t, size_t, void*) { return 0; }

}  // namespace

void SendOneWayRequest(const std::string& url, const std::string& agent) {
  const CurlHandle curl = NewCurlHandle();
  if (!curl) return;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, StopAtBody);
  // Whatever the outcome, the caller goes on: the result is deliberately ignored.
  (void)curl_easy_perform(curl.get());
}

}  // namespace vantrel
