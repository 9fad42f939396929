/*
 * Every edit changes the text before it calls the handler, so the handler reads the new text, even
 * if nothing differs.
 */
#include "sqlengine/connection/sql_strings.h"

namespace vantrel::sqlengine {

void TSQLStrings::Changed() {
  if (OnChange) OnChange();
}

void TSQLStrings::Add(const std::string& line) {
  FText += line;
  FText += "\r\n";
  Changed();
}

void TSQLStrings::Clear() {
  FText.clear();
  Changed();
}

void TSQLStrings::SetText(std::string text) {
  FText = std::move(text);
  Changed();
}

}  // namespace vantrel::sqlengine
