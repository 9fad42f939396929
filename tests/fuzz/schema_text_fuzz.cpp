// What the schema reader writes of a database's names and texts: any name the
// server can store, written as an identifier and in a comment, and any text,
// written as a literal, read back by the parser as that same name and text;
// nothing in them ends a comment, an identifier or a literal early. The first
// byte picks the dialect; the rest is the name, a NUL, the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "sqlengine/extract/schema_script.h"
#include "sqlengine/model/identifier_quoting.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"
#include "sqlengine/parser/ib_ex_parser.h"

using namespace vantrel;
using namespace vantrel::sqlengine;
using fuzzing::Require;

namespace {

// Names as the server keeps them: no control characters, no blanks at the end
// (it pads names with blanks), at most 63 bytes; dialect 1 has only plain ones.
bool StorableName(const std::string& name, int dialect) {
  if (name.empty() || name.size() > 63 || name.back() == ' ') return false;
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    return false;
  }
  return dialect == 3 || !NeedsQuoting(name, st_FireBird_3x);
}

// A text as a parser reads it: every line break (CR LF, LF or CR) as CR LF,
// the end-of-file mark as a blank.
std::string AsParserReadsIt(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      result += text[i] == '\x1A' ? ' ' : text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    result += "\r\n";
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  const int dialect = data[0] % 2 == 0 ? 3 : 1;
  std::string_view input = fuzzing::AsText(data + 1, size - 1);
  const std::string name(fuzzing::TakeField(input));
  const std::string text(input);
  if (!StorableName(name, dialect) || text.find('\0') != std::string::npos) return 0;
  // The model leaves out the tables an administration tool keeps for itself.
  if (name.starts_with("IBE$")) return 0;

  const std::string script = "SET SQL DIALECT " + std::to_string(dialect) + ";\n" + CommentText(name) +
                             "\nCREATE TABLE " + QuoteSchemaName(name, dialect) + " (A INTEGER);\nCREATE EXCEPTION E " +
                             QuoteLiteral(text, TServerType::InterBase) + ";\n";
  TObjs objs;
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = st_FireBird_3x;
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  parser.ParseText(std::string(script), &objs);
  Require(!parser.Messages.HasErrors(), "the script written for a name and a text does not parse");
  Require(objs.FindTable(name) != nullptr, "a name is read back as another");
  const TExcData* exception = objs.FindException("E");
  Require(exception != nullptr && exception->Message == AsParserReadsIt(text), "a text is read back as another");
  return 0;
}
