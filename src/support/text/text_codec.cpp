#include "support/text/text_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <optional>

namespace vantrel {
namespace {

// Converts with iconv. A character that the target cannot hold (or a malformed
// input byte) becomes "?" when `replace`, else fails the conversion (nullopt),
// as does a pair of encodings iconv does not know.
std::optional<std::string> Convert(std::string_view input, const char* from, const char* to, bool replace) {
  std::string output;
  if (input.empty()) return output;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (replace) return std::string(input);
    return std::nullopt;
  }
  output.reserve(input.size() * 2);
  char* in = const_cast<char*>(input.data());
  size_t in_left = input.size();
  std::array<char, 4096> buffer;
  while (in_left > 0) {
    char* out = buffer.data();
    size_t out_left = buffer.size();
    size_t rc = iconv(cd, &in, &in_left, &out, &out_left);
    output.append(buffer.data(), buffer.size() - out_left);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      if (!replace) {
        iconv_close(cd);
        return std::nullopt;
      }
      // Skip one unconvertible or malformed input sequence: a UTF-8 lead byte
      // and its continuation bytes, or a single byte.
      size_t skip = 1;
      if (std::string_view(from) == "UTF-8") {
        while (skip < in_left && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
      }
      in += skip;
      in_left -= skip;
      output.push_back('?');
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return output;
}

unsigned char UpperByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0) return static_cast<unsigned char>(c - 32);  // а..я -> А..Я
  if (c == 0xB8) return 0xA8;                                // ё -> Ё
  return c;
}

unsigned char LowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);
  if (c == 0xA8) return 0xB8;
  return c;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) { return *Convert(utf8, "UTF-8", "CP1251", true); }

std::string AnsiToUtf8(std::string_view ansi) { return *Convert(ansi, "CP1251", "UTF-8", true); }

std::optional<std::string> ConvertExactly(std::string_view text, const char* from, const char* to) {
  return Convert(text, from, to, false);
}

std::string AnsiUpperCase(std::string_view ansi) {
  std::string result(ansi);
  for (char& c : result) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  return result;
}

std::string AnsiLowerCase(std::string_view ansi) {
  std::string result(ansi);
  for (char& c : result) c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
  return result;
}

bool SameTextAnsi(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperByte(static_cast<unsigned char>(a[i])) != UpperByte(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace vantrel
