// GRANT: privileges on an object, or roles, to one or more grantees.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

// Reads a GRANT statement, hands it on to run as written and records its effect in the model.
// ReadPrivileges, ReadGrantObject, ReadGrantees and ReadGrantOption must run in that order, since
// each takes up the tokens where the last one stopped. A filled roles list marks a grant of roles,
// which has no ON part. The model gets one record for each pair of grantee and object, so GRANT
// R1, R2 TO A, B makes four, while a single statement is added to the script.
void TIbParser::ParseGrant() {
  NextToken();
  // Firebird 3's grants of USAGE (on sequences and exceptions) and of the
  // right to change the schema: sent as written, the model keeps no grant.
  if (IsIdent("USAGE") || FTokenKind == kwCreate || FTokenKind == kwAlter || FTokenKind == kwDrop) {
    AddHint("Statement not modelled, sent as written: GRANT " + FTokenText);
    SkipAndAdd(TStatementKind::DDL, "", TStatementObjType::Grant, TStatementOperation::Create);
    return;
  }
  std::vector<std::string> columns;
  std::vector<std::string> roles;
  const std::uint64_t privileges = ReadPrivileges(columns, roles);
  std::string object_name;
  int object_type = kGrantRole;
  if (roles.empty()) object_type = ReadGrantObject(privileges, object_name);
  ExpectNext(kwTo);
  const std::vector<std::pair<std::string, int>> grantees = ReadGrantees();
  const int grant_option = ReadGrantOption();

  // The grant runs as written; the model learns who may do what.
  const std::string text(TrimText(SourceBetween(FStatementStart, FTokenStart)));
  // For a grant of roles object_name is empty, so this can only hold for a grant on an object.
  const bool ignored = IgnoresIBEObjects() && object_name.starts_with("IBE$");
  const std::vector<std::string> granted = roles.empty() ? std::vector<std::string>{object_name} : roles;
  for (const auto& [grantee, grantee_type] : grantees) {
    for (const std::string& object : granted) {
      auto grant = std::make_unique<TGntData>(Objs());
      grant->Privileges = privileges;
      grant->ObjectName = object;
      grant->ObjectType = object_type;
      grant->Grantee = grantee;
      grant->GranteeType = grantee_type;
      grant->GrantOption = grant_option;
      grant->GrantColumns = columns;
      // With the kind of object unsettled, the record carries the statement's own text, from its
      // start up to the token after the grant option.
      if (object_type == kGrantObjectUnknown) grant->VerbatimText = text;
      grant->SetName(object);
      Log("Grant: ", grant->GetCreateDDL());
      // Skipped records have still been logged. Otherwise the model takes ownership, so grant must
      // not be used after the move.
      if (ignored || Objs() == nullptr) continue;
      Objs()->AddGrant(std::move(grant));
    }
  }
  Add(TStatementKind::DDL, roles.empty() ? object_name : roles.front(), TStatementObjType::Grant,
      TStatementOperation::Create);
  EndStatement();
}

// Returns the privileges as a bit set, or fills roles and leaves the set at 0 when the names are
// roles. SELECT, UPDATE (A, B) sets the bits for both and puts A and B into columns. ALL returns
// at once, as no list may follow it.
std::uint64_t TIbParser::ReadPrivileges(std::vector<std::string>& columns, std::vector<std::string>& roles) {
  if (FTokenKind == kwAll) {
    NextToken();
    if (IsWord(kwPrivileges, "PRIVILEGES")) NextToken();
    return PrivilegeBit(gpAll);
  }
  std::uint64_t privileges = 0;
  for (;;) {
    switch (FTokenKind) {
      case kwDelete: privileges |= PrivilegeBit(gpDelete); break;
      case kwExecute: privileges |= PrivilegeBit(gpExecute); break;
      case kwInsert: privileges |= PrivilegeBit(gpInsert); break;
      case kwReferences: privileges |= PrivilegeBit(gpReferences); break;
      case kwSelect: privileges |= PrivilegeBit(gpSelect); break;
      case kwUpdate: privileges |= PrivilegeBit(gpUpdate); break;
      default:  // granting a role
        Expect(tkIdent);
        roles.push_back(FTokenText);
    }
    NextToken();
    // UPDATE and REFERENCES may name the columns they allow.
    if (FTokenKind == tkLeftParen) ReadColumnList(columns);
    if (FTokenKind != tkComma) return privileges;
    NextToken();
  }
}

int TIbParser::ReadGrantObject(std::uint64_t privileges, std::string& object_name) {
  ExpectNext(kwOn);
  int object_type = kGrantObjectUnknown;
  switch (FTokenKind) {
    case kwProcedure: object_type = kGrantOnProcedure; NextToken(); break;
    case kwTable: object_type = kGrantOnTable; NextToken(); break;
    case kwTrigger: object_type = kGrantOnTrigger; NextToken(); break;
    case kwView: object_type = kGrantOnView; NextToken(); break;
    default: break;
  }
  // The keyword before the name is optional. If it is absent and the model cannot settle the kind
  // either, the type stays kGrantObjectUnknown and ParseGrant keeps the statement's text.
  object_name = TakeName();
  if (object_type == kGrantObjectUnknown && Objs() != nullptr) {
    // Without a keyword the model tells a table from a view; system
    // relations are tables to read from.
    if (Objs()->FindTable(object_name) != nullptr ||
        (privileges == PrivilegeBit(gpSelect) && object_name.starts_with("RDB$"))) {
      // The comparison is exact: a system relation missing from the model counts as a table for
      // SELECT alone, not for SELECT with UPDATE.
      object_type = kGrantOnTable;
    } else if (Objs()->FindView(object_name) != nullptr) {
      object_type = kGrantOnView;
    }
  }
  return object_type;
}

std::vector<std::pair<std::string, int>> TIbParser::ReadGrantees() {
  std::vector<std::pair<std::string, int>> grantees;
  for (;;) {
    // The value -1 means that no keyword gave the type. A bare name is then a role if the model
    // already holds one so named, and a user otherwise or when there is no model.
    int grantee_type = -1;
    switch (FTokenKind) {
      case kwProcedure: grantee_type = kGrantOnProcedure; NextToken(); break;
      case kwTrigger: grantee_type = kGrantOnTrigger; NextToken(); break;
      case kwUser: grantee_type = kGrantToUser; NextToken(); break;
      case kwView: grantee_type = kGrantOnView; NextToken(); break;
      default:
        if (IsWord(kwRole, "ROLE")) {
          grantee_type = kGrantRole;
          NextToken();
        }
    }
    const std::string grantee = TakeName();
    if (grantee_type < 0) {
      grantee_type = Objs() != nullptr && Objs()->FindRole(grantee) != nullptr ? kGrantRole : kGrantToUser;
    }
    grantees.emplace_back(grantee, grantee_type);
    if (FTokenKind != tkComma) return grantees;
    NextToken();
  }
}

// Returns 1 for both WITH GRANT OPTION and WITH ADMIN OPTION, and 0 when the clause is absent or
// wrong.
int TIbParser::ReadGrantOption() {
  if (FTokenKind != kwWith) return 0;
  NextToken();
  if (FTokenKind == kwGrant || IsWord(kwAdmin, "ADMIN")) {
    NextToken();
    ExpectNext(kwOption);
    return 1;
  }
  Error("Must be: with GRANT/ADMIN option");
  return 0;
}

}  // namespace vantrel::sqlengine
