/*
 * Runs AddDescription on objects of several types and compares the statement it appends to the
 * script with the expected one. The objects are built against one model, a table of cases gives
 * each one's statement type and owner name, and a single executor is cleared and reused from case
 * to case. The last step switches description statements off in the model's script flags and
 * expects the script to stay empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sqlengine/exec/custom_sql_exec.h"
#include "sqlengine/model/add_description.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

TEST(AddDescription, NamesTheObjectAndItsOwnerByType) {
  TObjs objs;
  objs.IBServerOptions.SQLDialect = 3;
  auto table = std::make_unique<TTblData>(&objs);
  table->SetName("CUSTOMERS");
  auto column = std::make_unique<TFldData>(&objs);
  column->SetName("NAME");
  // The table takes the column over here, which empties the unique_ptr, so the returned pointer is
  // the one the cases use.
  TFldData* table_column = table->AddField(std::move(column));
  auto view = std::make_unique<TViwData>(&objs);
  view->SetName("ACTIVE_CUSTOMERS");
  TFldData* view_column = view->AddField("NAME");
  auto procedure = std::make_unique<TPrcData>(&objs);
  procedure->SetName("PRICE");
  auto param = std::make_unique<TFldData>(&objs);
  param->SetName("ITEM");
  TFldData* procedure_param = procedure->AddInputParam(std::move(param));
  TDmnData domain(&objs);
  domain.SetName("MONEY");
  TGnrData generator(&objs);
  generator.SetName("GEN_ID");
  TRolData role(&objs);
  role.SetName("CLERK");
  TDbObj unclassified(&objs);
  unclassified.SetName("ODD");

  // A column's parent is its table or view and a parameter's is its procedure; for the other
  // objects it is empty.
  struct Case {
    TDbObj* object;
    TStatementObjType obj_type;
    std::string parent;
  };
  const Case cases[] = {
      {table.get(), TStatementObjType::Table, ""},
      {table_column, TStatementObjType::Field, "CUSTOMERS"},
      {view.get(), TStatementObjType::View, ""},
      {view_column, TStatementObjType::Field, "ACTIVE_CUSTOMERS"},
      {procedure.get(), TStatementObjType::Procedure, ""},
      {procedure_param, TStatementObjType::Parameter, "PRICE"},
      {&domain, TStatementObjType::Domain, ""},
      {&generator, TStatementObjType::Generator, ""},
      {&role, TStatementObjType::Role, ""},
      {&unclassified, TStatementObjType::None, ""},
  };
  TCustomSQLExec exec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->Name());
    c.object->Description = "About " + c.object->Name();
    // Without this the statements of earlier cases would stay, and both the count of 1 and index 0
    // would be wrong from the second case on.
    exec.ClearScript();
    AddDescription(exec, *c.object);
    ASSERT_EQ(exec.StatementCount(), 1);
    const TStatement& st = *exec.Statement(0);
    EXPECT_EQ(st.Kind, TStatementKind::Description);
    EXPECT_EQ(st.Operation, TStatementOperation::Description);
    EXPECT_EQ(st.ObjType, c.obj_type);
    EXPECT_EQ(st.ObjName, c.object->Name());
    EXPECT_EQ(st.ParentName, c.parent);
    EXPECT_EQ(st.Description, "About " + c.object->Name());
    EXPECT_EQ(st.Text(), c.object->GetDescriptionDDL() + "\r\n");
  }

  // A model that writes no description statements gives nothing to add.
  objs.ScriptFlags &= ~kScriptDescriptions;
  // The table still carries its description from the loop, so the count of 0 comes from the
  // cleared flag alone.
  exec.ClearScript();
  AddDescription(exec, *table);
  EXPECT_EQ(exec.StatementCount(), 0);
}

}  // namespace
}  // namespace vantrel::sqlengine
