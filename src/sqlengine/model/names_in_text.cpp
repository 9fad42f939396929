/*
 * Finds the names an SQL text mentions and looks them up in the model, to tell whether an
 * expression calls a routine and which tables or views it names. The scan is lexical: it skips
 * string literals and comments but does not parse, so a keyword or a column is reported like any
 * other name, and the lookup sorts out what matters.
 */
#include "sqlengine/model/names_in_text.h"

#include <algorithm>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// Bytes from 0x80 up count as letters, which keeps multi-byte characters in one word. The cast is
// needed because char may be signed.
bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

void ForEachName(std::string_view text, const std::function<void(const std::string&)>& found) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'') {
      // A doubled quote needs no special case: 'it''s' is read as two literals side by side, and
      // both are skipped.
      const std::size_t end = text.find('\'', i + 1);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      const std::size_t end = text.find('\n', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '"') {
      const std::size_t end = text.find('"', i + 1);
      // An unclosed quoted name ends the scan without being reported.
      if (end == std::string_view::npos) return;
      found(std::string(text.substr(i + 1, end - i - 1)));
      i = end + 1;
    } else if (IsWordChar(c)) {
      std::size_t end = i;
      while (end < text.size() && IsWordChar(text[end])) ++end;
      // Unquoted names are folded to upper case, as the server does, so tab1 is reported as TAB1;
      // quoted ones keep their spelling.
      std::string word(text.substr(i, end - i));
      for (char& ch : word) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      }
      found(word);
      i = end;
    } else {
      ++i;
    }
  }
}

bool CallsRoutine(const TCustomObjs& objs, std::string_view expression) {
  // Spares the scan when the model has no routine that could match.
  if (objs.Functions().Items().empty() && objs.Procedures().Items().empty() && objs.Packages().Items().empty()) {
    return false;
  }
  bool calls = false;
  ForEachName(expression, [&](const std::string& name) {
    // Once a match is found the lookups stop, though the scan still runs to the end.
    calls = calls || objs.FindFunction(name) != nullptr || objs.FindProcedure(name) != nullptr ||
            objs.FindPackage(name) != nullptr;
  });
  return calls;
}

std::vector<const TDbObj*> RelationsNamed(const TCustomObjs& objs, std::string_view expression, const TDbObj* own) {
  std::vector<const TDbObj*> named;
  ForEachName(expression, [&](const std::string& name) {
    const TDbObj* relation = objs.FindTable(name);
    if (relation == nullptr) relation = objs.FindView(name);
    // Leaves out the object the expression belongs to, so reading its own columns by table name
    // does not count.
    if (relation == nullptr || relation == own) return;
    // Each relation is listed once, in the order of first mention.
    if (std::find(named.begin(), named.end(), relation) == named.end()) named.push_back(relation);
  });
  return named;
}

}  // namespace vantrel::sqlengine
