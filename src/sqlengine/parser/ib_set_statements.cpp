// SET statements: the settings a script changes for its own parse (terminator,
// dialect, character set) and the ones a run carries out.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

void TIbParser::ParseSet() {
  NextToken();
  if (IsIdent("TERM")) {
    ParseSetTerm();
  } else if (IsIdent("AUTODDL") || FTokenKind == kwAuto) {
    NextToken();
    if (FTokenKind == kwOn) {
      AutoDDL = true;
      NextToken();
    } else if (IsIdent("OFF")) {
      AutoDDL = false;
      NextToken();
    } else if (FTokenKind == tkTerminator || FTokenKind == tkEOF) {
      AutoDDL = !AutoDDL;  // as isql-fb: without ON or OFF it toggles
    } else {
      Error("Missing: ON/OFF in \"SET AUTODDL...\"");
      NextToken();
    }
    Add(TStatementKind::SetOption, AutoDDL ? kAutoDDLOn : kAutoDDLOff, TStatementObjType::None,
        TStatementOperation::SetOption);
    EndStatement();
  } else if (IsIdent("SQL")) {
    NextToken();
    ExpectIdent("DIALECT");
    NextToken();
    if (FTokenKind == tkEqual) NextToken();
    Expect(tkInteger);
    const std::string dialect = std::to_string(FIntValue);
    ServerOptions.SQLDialect = static_cast<int>(FIntValue);
    NextToken();
    Add(TStatementKind::SQLDialect, dialect, TStatementObjType::None, TStatementOperation::SetOption);
    EndStatement();
  } else if (IsIdent("BLOBFILE")) {
    NextExpect(tkString);
    const std::string file = FStrValue;
    NextToken();
    Add(TStatementKind::BlobFile, file, TStatementObjType::None, TStatementOperation::SetOption);
    EndStatement();
  } else if (FTokenKind == kwGenerator) {
    NextToken();
    const std::string name = TakeName();
    Log("Generator: ", name);
    ExpectNext(kwTo);
    bool negative = false;
    if (FTokenKind == tkMinus || FTokenKind == tkPlus) {
      negative = FTokenKind == tkMinus;
      NextToken();
    }
    Expect(tkInteger);
    if (Objs() != nullptr) {
      if (TGnrData* generator = Objs()->FindGenerator(name)) generator->Value = negative ? -FIntValue : FIntValue;
    }
    NextToken();
    Add(TStatementKind::DDL, name, TStatementObjType::Generator, TStatementOperation::Alter);
    EndStatement();
  } else if (FTokenKind == kwNames) {
    NextToken();
    const std::string charset = FTokenText;
    ServerOptions.SetDBCharSet(charset);
    NextToken();
    Add(TStatementKind::SetNames, charset, TStatementObjType::None, TStatementOperation::SetOption);
    EndStatement();
  } else if (IsIdent("TRANSACTION")) {
    ParseTransactionControl(TStatementKind::SetTransaction);
  } else if (FTokenKind == kwStatistics) {
    NextToken();
    ExpectNext(kwIndex);
    const std::string name = TakeName();
    Add(TStatementKind::DDL, name, TStatementObjType::Index, TStatementOperation::SetOption);
    EndStatement();
  } else {
    SkipAndAdd(TStatementKind::SetOption, "", TStatementObjType::None, TStatementOperation::SetOption);
  }
}

void TIbParser::ParseSetTerm() {
  // The new terminator is read as raw characters: it may be any characters
  // up to a blank or the first character of the terminator in force.
  SkipBlanks();
  const std::string current = Terminator();
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  const std::ptrdiff_t start = FCur;
  std::ptrdiff_t end = start;
  while (end < size && !IsBlankChar(FSource[end]) && (current.empty() || FSource[end] != current[0])) ++end;
  const std::string terminator = FSource.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  const bool at_end = end >= size;
  AdvanceTo(end);
  // Read on with the old terminator: it ends this statement. With nothing left
  // to read, the missing terminator has been reported and the one in force
  // stays; otherwise the new one ends the very next token already. Nothing
  // before the terminator in force ("SET TERM ^;" while "^" ends statements)
  // brings back ";", as isql-fb reads it.
  NextExpect(tkTerminator);
  if (!at_end) SetTerminator(terminator.empty() ? ";" : terminator);
  NextToken();
}

}  // namespace vantrel::sqlengine
