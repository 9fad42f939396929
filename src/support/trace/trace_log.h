#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace vantrel {

// Where the stages of a run send their trace lines (Windows-1251 text, like
// every text of the run). An empty function traces nothing.
using TraceSink = std::function<void(const std::string& line)>;

// Sends `line` to `trace` when there is one.
inline void TraceTo(const TraceSink& trace, const std::string& line) {
  if (trace) trace(line);
}

// `text` with the value of every query parameter of the web addresses in it
// replaced by "*": a query may carry what identifies a customer, and the log
// line carries the failure text. Addresses start with "http://" or "https://"
// and end at a blank.
std::string HideQueryValues(std::string_view text);

// A statement as a trace may show it: everything after a word PASSWORD (any
// letter case) is replaced by "*", so a statement that sets one keeps it out.
std::string HideStatementSecrets(std::string_view statement);

// A file the run's trace is appended to, one line per call: the local time to
// the millisecond, a blank, the line in UTF-8 with query values hidden. Lines
// are written at once (a run that dies leaves its trace), and from any thread.
class TraceFile {
 public:
  // Opens `path` for appending, creating it when missing; VantrelError when it
  // cannot be opened.
  explicit TraceFile(const std::string& path);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void Write(const std::string& line);
  // A sink that writes to this file, which must outlive it.
  TraceSink Sink() {
    return [this](const std::string& line) { Write(line); };
  }

 private:
  std::mutex mutex_;
  std::FILE* file_;
};

}  // namespace vantrel
