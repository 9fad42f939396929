/*
 * Converts between the program's Windows-1251 text and the library's UTF-16 units, going through
 * UTF-8 both ways. Towards the library, the UTF-8 is decoded into code points that are stored as
 * one or two units. On the way back, surrogate pairs are joined and encoded as UTF-8 before the
 * final conversion. What cannot be decoded or encoded becomes "?" instead of an error.
 */
#include "platform/sevenzip/wide_text.h"

#include <cstdint>

#include "support/text/text_codec.h"

namespace vantrel::sevenzip {
namespace {

constexpr char32_t kReplacement = U'?';

// Decodes one UTF-8 sequence starting at `i` and moves `i` past it. The text
// comes from our own Windows-1251 conversion, so it is well formed; a stray
// byte still decodes to "?" rather than failing.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // `i` is already past the lead byte, so this asks whether all the following bytes are there.
  if (extra < 0 || i + extra > utf8.size()) return kReplacement;
  // Keeps the payload bits of the lead byte: five, four or three of them for one, two or three
  // following bytes. For D0 90 that gives 0x10, and the loop makes it 0x10 << 6 | 0x10 = 0x410.
  char32_t code = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(utf8[i]);
    // `i` stays on the byte that does not fit, so the next call decodes it as a start of its own.
    if ((next & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (next & 0x3F);
    ++i;
  }
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  // A surrogate left without its partner ends up here, since UTF-8 has no form for it.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::wstring AnsiToLibraryText(std::string_view ansi) {
  const std::string utf8 = AnsiToUtf8(ansi);
  std::wstring text;
  // Enough for the whole text: a code point never takes more units than it has UTF-8 bytes.
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = NextCodePoint(utf8, i);
    if (code < 0x10000) {
      text.push_back(static_cast<wchar_t>(code));
    } else {
      // For 0x1F600 the rest is 0xF600, which gives the pair D83D DE00.
      const char32_t rest = code - 0x10000;
      text.push_back(static_cast<wchar_t>(0xD800 + (rest >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + (rest & 0x3FF)));
    }
  }
  return text;
}

std::string LibraryTextToAnsi(std::wstring_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<char32_t>(text[i]);
    if (IsHighSurrogate(code) && i + 1 < text.size() &&
        IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
      // The increment consumes the low half, so the loop does not see it again as a lone
      // surrogate.
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
    }
    AppendUtf8(utf8, code);
  }
  return Utf8ToAnsi(utf8);
}

}  // namespace vantrel::sevenzip
