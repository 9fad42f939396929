#include "sqlengine/options/msg_manager.h"

#include <algorithm>

namespace vantrel::sqlengine {

void TMsgManager::AddMessage(const std::string& text, const std::string& file_name,
                             TMsgKind kind, int line, int column) {
  FMessages.push_back({text, kind, file_name, line, column, nullptr});
}

void TMsgManager::AddObjectMessage(const std::string& text, TDbObj* object, TMsgKind kind,
                                   int line, int column) {
  FMessages.push_back({text, kind, {}, line, column, object});
}

bool TMsgManager::HasMessageKind(TMsgKind kind) const {
  return std::any_of(FMessages.begin(), FMessages.end(),
                     [kind](const TMsgData& message) { return message.Kind == kind; });
}

void TMsgManager::CopyMessages(const TMsgManager* source) {
  if (source == nullptr) return;
  // Indexes over a count taken first, so that copying a manager into itself
  // doubles its list instead of chasing its own growth.
  const std::size_t count = source->FMessages.size();
  FMessages.reserve(FMessages.size() + count);
  for (std::size_t i = 0; i < count; ++i) FMessages.push_back(source->FMessages[i]);
}

void TMsgManager::ShowPlainMessage(const std::string& text) const {
  sqlengine::ShowPlainMessage(FHost, text);
}

void TMsgManager::PumpMessages() const { sqlengine::PumpMessages(FHost); }

void ShowPlainMessage(MessageDisplay* host, const std::string& text) {
  // The host's error box: the engine shows this only for an error nobody handled.
  if (host != nullptr) host->ShowErrorMessage(text);
}

void PumpMessages(MessageDisplay* host) {
  if (host != nullptr) host->ProcessMessages();
}

}  // namespace vantrel::sqlengine
