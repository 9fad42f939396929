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
TDbObj* FindDescribed(const TObjs* objs, std::uint8_t obj_type, const std::string& name, const std::string& parent) {
  if (objs == nullptr) return nullptr;
  if (obj_type == otField) {
    TDbObj* field = objs->FindTableField(parent, name);
    return field != nullptr ? field : objs->FindViewField(parent, name);
  }
  if (obj_type == otParameter) return objs->FindProcedureParam(parent, name);
  // FUNCTION names an external function or a PSQL one.
  if (obj_type == otUDF && objs->FindUDF(name) == nullptr) return objs->FindFunction(name);
  const ObjectKindRow* row = FindObjTypeRow(obj_type);
  return row != nullptr ? objs->FindNamed(row->kind, name) : nullptr;
}

}  // namespace

std::uint8_t TIbParser::DescribedType() const {
  switch (FTokenKind) {
    case kwDomain: return otDomain;
    case kwException: return otException;
    case kwGenerator: return otGenerator;
    case kwIndex: return otIndex;
    case kwProcedure: return otProcedure;
    case kwTable: return otTable;
    case kwTrigger: return otTrigger;
    case kwView: return otView;
    case kwParameter: return otParameter;
    default:
      if (IsIdent("SEQUENCE")) return otGenerator;
      if (IsWord(kwRole, "ROLE")) return otRole;
      return otNone;
  }
}

void TIbParser::ParseDescribe() {
  NextToken();
  std::uint8_t obj_type = DescribedType();
  if (FTokenKind == kwFunction) {
    obj_type = otUDF;
  } else if (IsIdent("FIELD")) {
    obj_type = otField;
  } else if (obj_type == otNone) {
    Error("Unknown DESCRIBE statement.");
  }
  NextToken();
  const std::string name = TakeName();
  std::string parent;
  if (obj_type == otField) {  // FIELD name TABLE table, or VIEW view
    if (FTokenKind == kwTable || FTokenKind == kwView) {
      NextToken();
    } else {
      Expect(kwTable);
    }
    parent = TakeName();
  } else if (obj_type == otParameter) {  // PARAMETER name PROCEDURE procedure
    ExpectNext(kwProcedure);
    parent = TakeName();
  }
  Expect(tkString);
  const std::string description = FTokenKind == tkString ? FStrValue : std::string();
  NextToken();
  if (TDbObj* described = FindDescribed(Objs(), obj_type, name, parent)) described->Description = description;
  // The statement writes the text whether or not the script made the object.
  if (TStatement* statement = Add(skDescription, name, obj_type, opDescription, parent)) {
    statement->Description = description;
  }
  EndStatement();
}

void TIbParser::ParseCommentOn() {
  NextToken();
  ExpectNext(kwOn);
  std::uint8_t obj_type = otNone;
  std::string name;
  std::string parent;
  // The object's name, or for COLUMN and PARAMETER the owner, a dot and the name.
  const auto qualified = [&] {
    parent = TakeName();
    ExpectNext(tkDot);
    name = TakeName();
  };
  switch (FTokenKind) {
    case kwDatabase: obj_type = otDatabase; break;
    case kwExternal:
      NextToken();
      Expect(kwFunction);
      obj_type = otUDF;
      break;
    case kwChar:  // CHARACTER SET name
      NextToken();
      Expect(kwSet);
      break;
    case kwColumn: obj_type = otField; break;
    case kwFilter: break;
    default:
      obj_type = DescribedType();
      if (IsIdent("COLUMN")) {
        obj_type = otField;
      } else if (Firebird3() && FTokenKind == kwFunction) {
        obj_type = otUDF;
      } else if (Firebird3() && IsIdent("PACKAGE")) {
        obj_type = otPackage;
      } else if (obj_type == otNone && !IsIdent("COLLATION")) {
        Error("Unknown Comment-statement");
        SkipUntil({tkTerminator});
        PassTerminator();
        return;
      }
  }
  NextToken();
  bool packaged = false;
  if (obj_type == otField || obj_type == otParameter) {
    qualified();
  } else if (obj_type != otDatabase) {
    name = TakeName();
    // PACKAGE.ROUTINE: a routine of a package, which the model does not keep.
    if (FTokenKind == tkDot && (obj_type == otProcedure || obj_type == otUDF)) {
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
  Add(skDDL, name, obj_type, opDescription, parent);
  EndStatement();
}

}  // namespace vantrel::sqlengine
