/*
 * Converts text between the server's character sets by translating both set names to iconv names
 * and handing the bytes to a strict converter. Sets that hold plain bytes are sorted out first and
 * skip the name lookup altogether. An empty optional is the one sign of failure, whether a name is
 * unknown or the text does not convert.
 */
#include "sqlengine/extract/charset_conversion.h"

#include <algorithm>
#include <array>
#include <utility>

#include "support/text/text_codec.h"

namespace vantrel::sqlengine {
namespace {

// The server's character sets that have an iconv form, by the server's names.
constexpr std::array<std::pair<std::string_view, const char*>, 43> kIconvNames = {{
    {"ASCII", "ASCII"},           {"UNICODE_FSS", "UTF-8"},     {"UTF8", "UTF-8"},
    {"WIN1250", "CP1250"},        {"WIN1251", "CP1251"},        {"WIN1252", "CP1252"},
    {"WIN1253", "CP1253"},        {"WIN1254", "CP1254"},        {"WIN1255", "CP1255"},
    {"WIN1256", "CP1256"},        {"WIN1257", "CP1257"},        {"WIN1258", "CP1258"},
    {"ISO8859_1", "ISO-8859-1"},  {"ISO8859_2", "ISO-8859-2"},  {"ISO8859_3", "ISO-8859-3"},
    {"ISO8859_4", "ISO-8859-4"},  {"ISO8859_5", "ISO-8859-5"},  {"ISO8859_6", "ISO-8859-6"},
    {"ISO8859_7", "ISO-8859-7"},  {"ISO8859_8", "ISO-8859-8"},  {"ISO8859_9", "ISO-8859-9"},
    {"ISO8859_13", "ISO-8859-13"}, {"KOI8R", "KOI8-R"},         {"KOI8U", "KOI8-U"},
    {"DOS437", "CP437"},          {"DOS737", "CP737"},          {"DOS775", "CP775"},
    {"DOS850", "CP850"},          {"DOS852", "CP852"},          {"DOS857", "CP857"},
    {"DOS858", "CP858"},          {"DOS860", "CP860"},          {"DOS861", "CP861"},
    {"DOS862", "CP862"},          {"DOS863", "CP863"},          {"DOS864", "CP864"},
    {"DOS865", "CP865"},          {"DOS866", "CP866"},          {"DOS869", "CP869"},
    {"BIG_5", "BIG5"},            {"GBK", "GBK"},               {"GB18030", "GB18030"},
    {"TIS620", "TIS-620"},
}};

// Gives nullptr for a name not in the table. The match is exact, so "utf8" is not found while
// "UTF8" gives "UTF-8". The pointer refers to a string literal and needs no freeing.
const char* IconvName(std::string_view charset) {
  const auto found = std::find_if(kIconvNames.begin(), kIconvNames.end(),
                                  [&](const auto& entry) { return entry.first == charset; });
  return found == kIconvNames.end() ? nullptr : found->second;
}

}  // namespace

// Compares the server's upper-case spelling exactly, with no trimming.
bool IsByteCharset(std::string_view charset) { return charset == "NONE" || charset == "OCTETS"; }

std::optional<std::string> ConvertCharset(std::string_view text, std::string_view from, std::string_view to) {
  // Has to come before the lookup: NONE and OCTETS are not in the table and would end as nullopt.
  // From NONE to UTF8 the bytes are returned without a check that they are valid UTF-8.
  if (IsByteCharset(from) || IsByteCharset(to)) return std::string(text);
  const char* source = IconvName(from);
  const char* target = IconvName(to);
  if (source == nullptr || target == nullptr) return std::nullopt;
  // Converted even between two names of one encoding, so that a text the
  // server holds malformed is caught here.
  return ConvertExactly(text, source, target);
}

}  // namespace vantrel::sqlengine
