// DESCRIBE and COMMENT ON: an object's description, for the database and for
// the model when the script defines the object.
#include "sqlengine/model/object_kinds.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/script/statement.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

// The object of the model that a description names, null when the script did
// not define it.
TDbObj* FindDescribed(const TObjs* objs, TStatementObjType obj_type, const std::string& name,
                      const std::string& parent) {
  if (objs == nullptr) return nullptr;
  if (obj_type == TStatementObjType::Field) {
    TDbObj* field = objs->FindTableField(parent, name);
    return field != nullptr ? field : objs->FindViewField(parent, name);
  }
  if (obj_type == TStatementObjType::Parameter) return objs->FindProcedureParam(parent, name);
  // FUNCTION names an external function or a PSQL one.
  if (obj_type == TStatementObjType::UDF && objs->FindUDF(name) == nullptr) return objs->FindFunction(name);
  const ObjectKindRow* row = FindObjTypeRow(obj_type);
  return row != nullptr ? objs->FindNamed(row->kind, name) : nullptr;
}

}  // namespace

TStatementObjType TIbParser::DescribedType() const {
  switch (FTokenKind) {
    case kwDomain: return TStatementObjType::Domain;
    case kwException: return TStatementObjType::Exception;
    case kwGenerator: return TStatementObjType::Generator;
    case kwIndex: return TStatementObjType::Index;
    case kwProcedure: return TStatementObjType::Procedure;
    case kwTable: return TStatementObjType::Table;
    case kwTrigger: return TStatementObjType::Trigger;
    case kwView: return TStatementObjType::View;
    case kwParameter: return TStatementObjType::Parameter;
    default:
      if (IsIdent("SEQUENCE")) return TStatementObjType::Generator;
      if (IsWord(kwRole, "ROLE")) return TStatementObjType::Role;
      return TStatementObjType::None;
  }
}

void TIbParser::ParseDescribe() {
  NextToken();
  TStatementObjType obj_type = DescribedType();
  if (FTokenKind == kwFunction) {
    obj_type = TStatementObjType::UDF;
  } else if (IsIdent("FIELD")) {
    obj_type = TStatementObjType::Field;
  } else if (obj_type == TStatementObjType::None) {
    Error("Unknown DESCRIBE statement.");
  }
  NextToken();
  const std::string name = TakeName();
  std::string parent;
  if (obj_type == TStatementObjType::Field) {  // FIELD name TABLE table, or VIEW view
    if (FTokenKind == kwTable || FTokenKind == kwView) {
      NextToken();
    } else {
      Expect(kwTable);
    }
    parent = TakeName();
  } else if (obj_type == TStatementObjType::Parameter) {  // PARAMETER name PROCEDURE procedure
    ExpectNext(kwProcedure);
    parent = TakeName();
  }
  Expect(tkString);
  const std::string description = FTokenKind == tkString ? FStrValue : std::string();
  NextToken();
  if (TDbObj* described = FindDescribed(Objs(), obj_type, name, parent)) described->Description = description;
  // The statement writes the text whether or not the script made the object.
  if (TStatement* statement =
          Add(TStatementKind::Description, name, obj_type, TStatementOperation::Description, parent)) {
    statement->Description = description;
  }
  EndStatement();
}

void TIbParser::ParseCommentOn() {
  NextToken();
  ExpectNext(kwOn);
  TStatementObjType obj_type = TStatementObjType::None;
  std::string name;
  std::string parent;
  // The object's name, or for COLUMN and PARAMETER the owner, a dot and the name.
  const auto qualified = [&] {
    parent = TakeName();
    ExpectNext(tkDot);
    name = TakeName();
  };
  switch (FTokenKind) {
    case kwDatabase: obj_type = TStatementObjType::Database; break;
    case kwExternal:
      NextToken();
      Expect(kwFunction);
      obj_type = TStatementObjType::UDF;
      break;
    case kwChar:  // CHARACTER SET name
      NextToken();
      Expect(kwSet);
      break;
    case kwColumn: obj_type = TStatementObjType::Field; break;
    case kwFilter: break;
    default:
      obj_type = DescribedType();
      if (Firebird3() && (FTokenKind == kwProcedure || FTokenKind == kwFunction) && PeekWord() == "PARAMETER") {
        NextToken();  // PROCEDURE PARAMETER, FUNCTION PARAMETER: a routine's parameter
        obj_type = TStatementObjType::Parameter;
      } else if (IsIdent("COLUMN")) {
        obj_type = TStatementObjType::Field;
      } else if (Firebird3() && FTokenKind == kwFunction) {
        obj_type = TStatementObjType::UDF;
      } else if (Firebird3() && IsIdent("PACKAGE")) {
        obj_type = TStatementObjType::Package;
      } else if (obj_type == TStatementObjType::None && !IsIdent("COLLATION")) {
        Error("Unknown Comment-statement");
        SkipUntil({tkTerminator});
        PassTerminator();
        return;
      }
  }
  NextToken();
  bool packaged = false;
  if (obj_type == TStatementObjType::Field || obj_type == TStatementObjType::Parameter) {
    qualified();
    // PACKAGE.ROUTINE.PARAMETER: a parameter of a package's routine.
    if (FTokenKind == tkDot && obj_type == TStatementObjType::Parameter) {
      NextToken();
      parent = name;
      name = TakeName();
      packaged = true;
    }
  } else if (obj_type != TStatementObjType::Database) {
    name = TakeName();
    // PACKAGE.ROUTINE: a routine of a package, which the model does not keep.
    if (FTokenKind == tkDot && (obj_type == TStatementObjType::Procedure || obj_type == TStatementObjType::UDF)) {
      NextToken();
      parent = name;
      name = TakeName();
      packaged = true;
    }
  }
  ExpectNext(kwIs);
  std::string description;
  if (FTokenKind == tkString) {
    description = FStrValue;
  } else if (FTokenKind != kwNull) {
    Error("Invalid comment text");
  }
  NextToken();
  if (TDbObj* described = packaged ? nullptr : FindDescribed(Objs(), obj_type, name, parent)) {
    described->Description = description;
  }
  Add(TStatementKind::DDL, name, obj_type, TStatementOperation::Description, parent);
  EndStatement();
}

}  // namespace vantrel::sqlengine
