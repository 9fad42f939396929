#include "app/remote_log.h"

#include <string_view>

#include "net/one_way_request.h"

namespace vantrel {
namespace {

bool IsSafeInQueryValue(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$'()*,;:@/").find(static_cast<char>(c)) != std::string_view::npos;
}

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

void SendRemoteLog(const std::string& endpoint, const std::string& agent, const std::string& text) {
  const std::string url = endpoint + "?log=" + EncodeLogText(text);
  SendOneWayRequest(url, agent);
}

}  // namespace vantrel
