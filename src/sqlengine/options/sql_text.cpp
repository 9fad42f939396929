/*
 * Builds SQL text that must stay intact next to whatever is written after it. One half closes a
 * fragment and adds a terminator, the other wraps a value in single quotes and escapes it by the
 * rules of the database kind. The functions share no state and return new strings.
 */
#include "sqlengine/options/sql_text.h"

#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {
namespace {

void AppendMySQLChar(std::string& out, char c) {
  switch (c) {
    case '\0': out += "\\0"; break;
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\x1A': out += "\\z"; break;
    case '"':
    case '\'':
    case '\\':
      out += '\\';
      out += c;
      break;
    default: out += c;
  }
}

void AppendPostgreSQLChar(std::string& out, char c) {
  switch (c) {
    case '\'': out += "''"; break;
    case '\\': out += "\\x5c"; break;
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\0': out += "\\x00"; break;
    default: out += c;
  }
}

void AppendStandardChar(std::string& out, char c) {
  if (c == '\'') out += '\'';
  out += c;
}

}  // namespace

std::string ClosedSourceText(std::string_view source) {
  std::string result(source);
  // Without any line break the whole text is its last line. A "--" on an earlier line needs no
  // care, because the break after it already ends that comment.
  const std::size_t line_start = source.find_last_of("\r\n");
  const std::string_view last_line = line_start == std::string_view::npos ? source : source.substr(line_start + 1);
  if (last_line.find("--") != std::string_view::npos) result += "\r\n";
  return result;
}

std::string TerminatedText(std::string_view text, std::string_view terminator) {
  // "\r\ngo\r\n" starts with its own break, so the text stays as it is; ";\r\n" does not, so the
  // text is closed first. The emptiness test has to precede front(), which is undefined on an
  // empty view.
  const bool own_line = !terminator.empty() && (terminator.front() == '\r' || terminator.front() == '\n');
  return (own_line ? std::string(text) : ClosedSourceText(text)) + std::string(terminator);
}

std::string GetTerminatorText(TServerType server_type) {
  switch (server_type) {
    case TServerType::ASA:
    case TServerType::ASE: return "\r\ngo\r\n";
    case TServerType::MSSQL: return "\r\nGO\r\n";
    default: return ";\r\n";
  }
}

std::string QuoteLiteral(std::string_view text, TServerType server_type) {
  // Kinds other than MySQL and PostgreSQL keep this default, which turns it's into 'it''s'.
  void (*append)(std::string&, char) = AppendStandardChar;
  if (server_type == TServerType::MySQL) append = AppendMySQLChar;
  if (server_type == TServerType::PostgreSQL) append = AppendPostgreSQLChar;
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) append(out, c);
  out += '\'';
  return out;
}

}  // namespace vantrel::sqlengine
