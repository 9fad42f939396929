#pragma once

#include <string>
#include <string_view>

namespace vantrel::sevenzip {

// The library's strings hold UTF-16 code units, one per wchar_t. These convert
// between them and the program's Windows-1251 text.
std::wstring AnsiToLibraryText(std::string_view ansi);

// Characters that Windows-1251 lacks become "?". Accepts whole code points in a
// wchar_t as well as surrogate pairs.
std::string LibraryTextToAnsi(std::wstring_view text);

}  // namespace vantrel::sevenzip
