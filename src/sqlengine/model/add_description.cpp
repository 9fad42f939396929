/*
 * Hands an object's description statement to a sink, labelled with the object's name, its type
 * and, for a column or parameter, the owner it belongs to.
 */
#include "sqlengine/model/add_description.h"

#include "sqlengine/model/fld_data.h"
#include "sqlengine/model/object_kinds.h"
#include "sqlengine/script/statement.h"
#include "sqlengine/script/statement_codes.h"
#include "sqlengine/script/statement_sink.h"

namespace vantrel::sqlengine {

void AddDescription(TStatementSink& sink, const TDbObj& Obj) {
  // The type that follows from the kind stands unless the owner below changes it; a field with no
  // owner, or with one of another kind, keeps it and an empty parent name.
  TStatementObjType obj_type = ObjTypeOfKind(Obj.Kind);
  std::string parent_name;
  // A column is described as part of its table or view, a parameter as part
  // of its procedure.
  if (const auto* field = dynamic_cast<const TFldData*>(&Obj); field != nullptr && field->OwnerObject != nullptr) {
    const TObjectKind owner_kind = field->OwnerObject->Kind;
    if (owner_kind == TObjectKind::Table || owner_kind == TObjectKind::View) {
      obj_type = TStatementObjType::Field;
      parent_name = field->OwnerObject->Name();
    } else if (owner_kind == TObjectKind::Procedure) {
      obj_type = TStatementObjType::Parameter;
      parent_name = field->OwnerObject->Name();
    }
  }
  TStatement* st = sink.AddStatement(Obj.GetDescriptionDDL(), TStatementKind::Description, Obj.Name(), obj_type,
                                     TStatementOperation::Description, parent_name, "");
  // The plain description goes along with the statement's DDL, when the sink gave a statement
  // back.
  if (st != nullptr) st->Description = Obj.Description;
}

}  // namespace vantrel::sqlengine
