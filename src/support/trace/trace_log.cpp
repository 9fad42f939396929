/*
 * Masks sensitive values in trace text and appends the result to a file as single lines. Write
 * hides the address queries, converts the text to UTF-8, flattens it to one line, then writes and
 * flushes it under a lock. It does not mask statements, so a caller has to pass those through
 * HideStatementSecrets first.
 */
#include "support/trace/trace_log.h"

#include <cerrno>
#include <cstring>

#include "support/time/date_time.h"
#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

// The address with "*" for the value of each parameter of its query
// (name=value&name=value); its fragment stays as it is.
std::string HideAddressQuery(std::string_view address) {
  // For example, "p?a=1&b=2#f" becomes "p?a=*&b=*#f". A name without "=" is kept, and a further
  // "=" inside a value is dropped with that value.
  const std::size_t query = address.find('?');
  if (query == std::string_view::npos) return std::string(address);
  std::string hidden(address.substr(0, query + 1));
  bool in_value = false;
  for (std::size_t at = query + 1; at < address.size(); ++at) {
    const char c = address[at];
    if (c == '#') {
      hidden += address.substr(at);
      break;
    }
    if (c == '&') {
      in_value = false;
    } else if (in_value) {
      continue;
    } else if (c == '=') {
      in_value = true;
      hidden += "=*";
      continue;
    }
    hidden += c;
  }
  return hidden;
}

}  // namespace

std::string HideQueryValues(std::string_view text) {
  std::string hidden;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find("http", at);
    if (start == std::string_view::npos) break;
    const std::string_view rest = text.substr(start);
    // A bare "http", as in "httpd", is copied and the search resumes behind it, so `at` advances
    // on each pass.
    if (!rest.starts_with("http://") && !rest.starts_with("https://")) {
      hidden += text.substr(at, start + 4 - at);
      at = start + 4;
      continue;
    }
    std::size_t end = text.find_first_of(" \t\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    hidden += text.substr(at, start - at);
    hidden += HideAddressQuery(text.substr(start, end - start));
    at = end;
  }
  if (at < text.size()) hidden += text.substr(at);
  return hidden;
}

std::string HideStatementSecrets(std::string_view statement) {
  constexpr std::string_view kWord = "PASSWORD";
  // The bound is a sum because subtracting the word's length from a shorter statement's size would
  // wrap round.
  for (std::size_t at = 0; at + kWord.size() <= statement.size(); ++at) {
    if (SameTextAnsi(statement.substr(at, kWord.size()), kWord))
      return std::string(statement.substr(0, at + kWord.size())) + " *";
  }
  return std::string(statement);
}

// Throwing here means that a constructed object has an open file, which Write and the destructor
// rely on.
TraceFile::TraceFile(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
  if (!file_) throw VantrelError("cannot open the trace file " + path + ": " + std::strerror(errno));
}

TraceFile::~TraceFile() { std::fclose(file_); }

void TraceFile::Write(const std::string& line) {
  const DateTimeParts now = DateTime::Now().Decode();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", now.Year, now.Month, now.Day, now.Hour,
                now.Minute, now.Second, now.Millisecond);
  // Addresses are masked before line breaks become blanks, because a line break also marks where
  // an address ends.
  std::string text = stamp + AnsiToUtf8(HideQueryValues(line));
  // One line per call, whatever the text holds.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  text += '\n';
  // The text is already complete, so the lock covers just the shared file, and lines from
  // different threads do not mix.
  const std::lock_guard lock(mutex_);
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

}  // namespace vantrel
