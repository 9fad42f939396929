#include "platform/firebird/sql_params.h"

namespace vantrel::fb {
namespace {

// Windows-1251 letters (bytes from 0x80 up) count as name characters, as in
// the names the server accepts in quotes and that scripts use for parameters.
bool IsNameChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '_' || byte == '$' || byte >= 0x80;
}

char ClosingDelimiter(char open) {
  switch (open) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    case '<': return '>';
    default: return open;
  }
}

// The length of the quoted run that starts at `pos` with `quote`; a doubled
// quote stays inside. An unterminated run takes the rest of the text.
size_t QuotedLength(std::string_view sql, size_t pos, char quote) {
  size_t end = pos + 1;
  for (;;) {
    end = sql.find(quote, end);
    if (end == std::string_view::npos) return sql.size() - pos;
    if (end + 1 < sql.size() && sql[end + 1] == quote) {
      end += 2;
      continue;
    }
    return end + 1 - pos;
  }
}

// Length of the literal-or-comment that starts at `pos`, or 0 if none does.
size_t SkippedLength(std::string_view sql, size_t pos) {
  const char c = sql[pos];
  const char next = pos + 1 < sql.size() ? sql[pos + 1] : '\0';
  if (c == '\'' || c == '"') return QuotedLength(sql, pos, c);
  if (c == '-' && next == '-') {
    const size_t end = sql.find('\n', pos);
    return end == std::string_view::npos ? sql.size() - pos : end - pos;
  }
  if (c == '/' && next == '*') {
    const size_t end = sql.find("*/", pos + 2);
    return end == std::string_view::npos ? sql.size() - pos : end + 2 - pos;
  }
  // q'<delimiter> ... <closing delimiter>' when the q starts a word.
  if ((c == 'q' || c == 'Q') && next == '\'' && pos + 2 < sql.size() && (pos == 0 || !IsNameChar(sql[pos - 1]))) {
    const char close = ClosingDelimiter(sql[pos + 2]);
    for (size_t i = pos + 3; i + 1 < sql.size(); ++i) {
      if (sql[i] == close && sql[i + 1] == '\'') return i + 2 - pos;
    }
    return sql.size() - pos;
  }
  return 0;
}

}  // namespace

ParsedSql ParseSqlParams(std::string_view sql) {
  ParsedSql parsed;
  parsed.text.reserve(sql.size());
  size_t pos = 0;
  while (pos < sql.size()) {
    if (const size_t skip = SkippedLength(sql, pos)) {
      parsed.text.append(sql.substr(pos, skip));
      pos += skip;
      continue;
    }
    const char c = sql[pos];
    if (c != ':' && c != '?') {
      parsed.text.push_back(c);
      ++pos;
      continue;
    }
    size_t name_start = pos + 1;
    size_t name_end = name_start;
    if (name_start < sql.size() && sql[name_start] == '"') {
      const size_t length = QuotedLength(sql, name_start, '"');
      name_end = name_start + length;
      ++name_start;
      const size_t inner_end = name_end > name_start && sql[name_end - 1] == '"' ? name_end - 1 : name_end;
      std::string name;
      for (size_t i = name_start; i < inner_end; ++i) {
        if (sql[i] == '"') ++i;  // a doubled quote is one quote
        if (i < inner_end) name.push_back(sql[i]);
      }
      parsed.names.push_back(std::move(name));
    } else {
      while (name_end < sql.size() && IsNameChar(sql[name_end])) ++name_end;
      if (c == ':' && name_end == name_start) {
        // A colon without a name is no parameter.
        parsed.text.push_back(c);
        ++pos;
        continue;
      }
      parsed.names.emplace_back(sql.substr(name_start, name_end - name_start));
    }
    parsed.text.push_back('?');
    pos = name_end;
  }
  return parsed;
}

}  // namespace vantrel::fb
