#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/host/message_display.h"

namespace vantrel::sqlengine {

class TDbObj;

enum class TMsgKind : std::uint8_t {
  None = 0,
  Warning = 1,
  Error = 2,
};

// One message of a parse.
struct TMsgData {
  std::string Text;
  TMsgKind Kind = TMsgKind::None;  // Warning or Error once added
  std::string FileName;   // script being read; empty for a stream
  int Line = 0;           // position as the parser gives it
  int Column = 0;
  // The object being checked, not owned. It belongs to the parser's object
  // model and dangles once that model is freed, so a copy kept beyond the
  // parse (the executor's) must not be followed.
  TDbObj* Object = nullptr;

  bool operator==(const TMsgData&) const = default;
};

// Collects the errors and warnings of a parse. It also carries the engine's way
// out to the user: the host that shows a plain message when no error handler is
// assigned and that lets the window repaint between statements. The owner gives
// the host; without one, both do nothing.
class TMsgManager {
 public:
  void Clear() { FMessages.clear(); }
  void AddMessage(const std::string& text, const std::string& file_name, TMsgKind kind,
                  int line, int column);
  void AddObjectMessage(const std::string& text, TDbObj* object, TMsgKind kind, int line,
                        int column);
  bool HasMessageKind(TMsgKind kind) const;
  bool HasErrors() const { return HasMessageKind(TMsgKind::Error); }
  // Appends copies of the messages of `source`; nothing when it is null.
  void CopyMessages(const TMsgManager* source);

  const std::vector<TMsgData>& Messages() const { return FMessages; }
  int Count() const { return static_cast<int>(FMessages.size()); }

  void SetHost(MessageDisplay* host) { FHost = host; }
  MessageDisplay* GetHost() const { return FHost; }
  void ShowPlainMessage(const std::string& text) const;
  void PumpMessages() const;

 private:
  std::vector<TMsgData> FMessages;
  MessageDisplay* FHost = nullptr;
};

// The same for engine parts that keep no message list (the connection): they
// hold the host their owner gave them, possibly none.
void ShowPlainMessage(MessageDisplay* host, const std::string& text);
void PumpMessages(MessageDisplay* host);

}  // namespace vantrel::sqlengine
