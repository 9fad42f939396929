// Scripts as the updater loads them from a package: any bytes load without a
// crash, every statement the parser hands over is kept whole, the list can be
// written out again, and a run without a connection refuses cleanly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/parser/ib_script_parser.h"
#include "support/files/memory_stream.h"

using namespace vantrel;
using namespace vantrel::sqlengine;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script = fuzzing::AsText(data, size);
  TIBSQLExec exec(std::make_unique<TIbScriptParser>());
  int errors = 0;
  exec.OnErrorMessage = [&errors](TObject&, const std::string&) { ++errors; };
  MemoryStream stream;
  stream.Write(script);
  stream.Seek(0);
  exec.LoadFromStream(&stream);
  Require(errors <= 1, "more than the first parse error reached the handler");
  Require(exec.ErrorCount() == 0, "parse errors were counted as run errors");
  Require((errors == 1) == exec.Messages.HasErrors(), "the first error and the messages disagree");

  std::size_t text_size = 0;
  for (int i = 0; i < exec.StatementCount(); ++i) {
    const TStatement& st = *exec.Statement(i);
    Require(st.LineCount == static_cast<int>(st.Lines.size()), "a statement's line count is off");
    text_size += st.Text().size();
    exec.ParseConnectText(st.Text());
  }
  // Statements are cut out of the script: together they are never much bigger.
  Require(text_size <= 2 * script.size() + 2 * static_cast<std::size_t>(exec.StatementCount()),
          "the statements hold more text than the script");

  std::vector<std::string> written;
  exec.GetScript(written, true);
  Require(exec.Execute() == (exec.StatementCount() == 0), "a run without a connection did not refuse");
  return 0;
}
