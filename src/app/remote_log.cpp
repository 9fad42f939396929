#include "app/remote_log.h"

#include <string_view>

#include "net/curl_handle.h"
#include "support/settings.h"

namespace vantrel {
namespace {

// An unreachable endpoint must not hold up the end of the run for long.
constexpr long kConnectTimeoutMs = 5000;
constexpr long kTotalTimeoutMs = 15000;

bool IsSafeInQueryValue(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$'()*,;:@/").find(static_cast<char>(c)) != std::string_view::npos;
}

// The answer's body is of no interest: stop the transfer once the headers are in.
size_t StopAtBody(char*, size_t, size_t, void*) { return 0; }

// The text as a query value: every byte outside the characters that may stand
// in a query value unchanged becomes %XX, so that the server decodes exactly
// the bytes of the text: line breaks, "#", "&", "+" and Windows-1251 letters
// included. A blank becomes "%20".
std::string EncodeLogText(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (IsSafeInQueryValue(c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return encoded;
}

}  // namespace

void SendRemoteLog(const std::string& agent, const std::string& text) {
  const std::string url = AppSettings().LogEndpoint + "?log=" + EncodeLogText(text);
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
  // Whatever the outcome, the run goes on: the result is deliberately ignored.
  (void)curl_easy_perform(curl.get());
}

}  // namespace vantrel
