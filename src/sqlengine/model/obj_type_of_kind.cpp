/*
 * Translates a model object's kind code into the object type that statements use, through one
 * stateless switch.
 */
#include "sqlengine/model/obj_type_of_kind.h"

#include "sqlengine/model/object_kinds.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

std::uint8_t ObjTypeOfKind(std::uint8_t kind) {
  // The two code sets are matched case by case, with no arithmetic between them. A kind without a
  // case falls to the default: kKindDependency (112) gives otNone.
  switch (kind) {
    case kKindDomain: return otDomain;
    case kKindTable: return otTable;
    case kKindField: return otField;
    case kKindView: return otView;
    case kKindIndex: return otIndex;
    case kKindProcedure: return otProcedure;
    case kKindTrigger: return otTrigger;
    case kKindGenerator: return otGenerator;
    case kKindException: return otException;
    case kKindUdf: return otUDF;
    case kKindRole: return otRole;
    case kKindGrant: return otGrant;
    case kKindPackage: return otPackage;
    case kKindPrimaryKey: return otPrimaryKey;
    case kKindForeignKey: return otForeignKey;
    case kKindUnique: return otUnique;
    case kKindCheck: return otCheck;
    default: return otNone;
  }
}

}  // namespace vantrel::sqlengine
