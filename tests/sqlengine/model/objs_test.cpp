/*
 * Exercises the object model through TObjs: objects are built against a model, named, handed over
 * by unique_ptr to AddObject and looked up again by key. Raw pointers taken before the move, or
 * returned by the add call, serve as identities, because ownership leaves the test at that point.
 * Later cases cover how the server type affects name comparison, name storage and keys, what Clear
 * resets, and where log text ends up. Where reports matter, a recording holder is attached to the
 * model so that the exact text can be compared.
 */
#include "sqlengine/model/objs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {
namespace {

class RecordingHolder : public TObjsHolder {
 public:
  void ModelLogLine(const std::string& text) override { log.push_back(text); }
  void ModelErrorMessage(const std::string& text) override { errors.push_back(text); }

  std::vector<std::string> log;
  std::vector<std::string> errors;
};

// The object gets its model at construction, before SetName runs, because storing a name can
// depend on the model's server type. The caller still owns the result; nothing is filed until it
// is passed to AddObject.
template <class T>
std::unique_ptr<T> Named(TCustomObjs& objs, const char* name) {
  auto obj = std::make_unique<T>(&objs);
  obj->SetName(name);
  return obj;
}

// The field belongs to no table or procedure yet; AddField, AddInputParam or AddOutputParam takes
// it over and returns the raw pointer that tests compare with.
std::unique_ptr<TFldData> Field(TCustomObjs& objs, const char* name) {
  auto field = Named<TFldData>(objs, name);
  field->DataType = TDataType::Integer;
  return field;
}

TEST(AddObject, FilesEachClassInItsOwnListAndFindsItByKey) {
  TObjs objs;
  TDbObj* filed[] = {
      objs.AddObject(Named<TDmnData>(objs, "D")),  objs.AddObject(Named<TTblData>(objs, "T")),
      objs.AddObject(Named<TViwData>(objs, "V")),  objs.AddObject(Named<TPrcData>(objs, "P")),
      objs.AddObject(Named<TTrgData>(objs, "TR")), objs.AddObject(Named<TGnrData>(objs, "G")),
      objs.AddObject(Named<TExcData>(objs, "E")),  objs.AddObject(Named<TIdxData>(objs, "I")),
      objs.AddObject(Named<TUdfData>(objs, "U")),  objs.AddObject(Named<TCtrData>(objs, "C")),
      objs.AddObject(Named<TRolData>(objs, "R")),
  };
  // Entries must stay in the same order as in filed, since the loop pairs the two arrays by index.
  // The lookups run after the last add, so they also show that later adds displaced nothing.
  const TDbObj* found[] = {
      objs.FindDomain("D"),     objs.FindTable("T"),    objs.FindView("V"),
      objs.FindProcedure("P"),  objs.FindTrigger("TR"), objs.FindGenerator("G"),
      objs.FindException("E"),  objs.FindIndex("I"),    objs.FindUDF("U"),
      objs.FindConstraint("C"), objs.FindRole("R"),
  };
  for (std::size_t i = 0; i < std::size(filed); ++i) {
    // The null check has to come first: two nulls would compare equal below, and the failure text
    // there calls ClassName through this pointer.
    ASSERT_NE(filed[i], nullptr) << i;
    EXPECT_EQ(found[i], filed[i]) << filed[i]->ClassName();
  }
  // One name may be a table and a view at once: each list is its own.
  EXPECT_EQ(objs.FindTable("V"), nullptr);
  EXPECT_EQ(objs.FindView("T"), nullptr);
  // The role is found above when no kind is given but not when User is asked for, so a given kind
  // narrows the match beyond the name.
  EXPECT_EQ(objs.FindRole("R", TRoleKind::User), nullptr);
}

// A null result from AddObject means "not filed", not "freed": the model takes ownership of the
// rejected object too, so pointers to it remain usable.
TEST(AddObject, ADuplicateKeyLeavesTheFirstFiledAndKeepsTheSecondAlive) {
  TObjs objs;
  RecordingHolder holder;
  objs.Holder = &holder;
  auto first = Named<TTblData>(objs, "T");
  TTblData* first_raw = first.get();
  ASSERT_EQ(objs.AddObject(std::move(first)), first_raw);

  auto second = Named<TTblData>(objs, "T");
  TTblData* second_raw = second.get();
  second_raw->AddField(Field(objs, "ONLY_IN_SECOND"));
  // A link made while the second was parsed must stay valid.
  auto domain = Named<TDmnData>(objs, "D");
  TDmnData* domain_raw = domain.get();
  objs.AddObject(std::move(domain));
  // The link is recorded before the second table is handed over. If the duplicate were deleted on
  // rejection, the domain's UsedBy entry would point at freed memory.
  objs.AddDependency(second_raw, domain_raw);

  EXPECT_EQ(objs.AddObject(std::move(second)), nullptr);
  EXPECT_EQ(objs.FindTable("T"), first_raw);
  EXPECT_EQ(objs.Tables().Count(), 1u);
  EXPECT_EQ(second_raw->Fields[0].Name(), "ONLY_IN_SECOND");  // alive, owned by the model
  ASSERT_EQ(domain_raw->UsedBy().size(), 1u);
  EXPECT_EQ(domain_raw->UsedBy()[0]->Target, second_raw);
  // A duplicate key is no error to the holder; the null result is the caller's sign of it.
  EXPECT_TRUE(holder.errors.empty());
}

TEST(AddObject, AClassWithoutAListIsReportedAndFreedOrKeptAsAsked) {
  TObjs objs;
  RecordingHolder holder;
  objs.Holder = &holder;
  EXPECT_EQ(objs.AddObject(Field(objs, "F")), nullptr);
  // An explicit false as second argument changes neither the null result nor the message, which
  // carries the class name of the object passed in.
  EXPECT_EQ(objs.AddObject(std::make_unique<TDbObj>(&objs), false), nullptr);
  EXPECT_EQ(holder.errors, (std::vector<std::string>{"Unknown DbObject to add (TFldData)",
                                                     "Unknown DbObject to add (TDbObj)"}));
  // Without a holder the message goes nowhere.
  TObjs quiet;
  EXPECT_EQ(quiet.AddObject(Field(quiet, "F")), nullptr);
}

TEST(Lookups, FieldsOfTablesAndViewsAndParametersInputsFirst) {
  TObjs objs;
  auto table = Named<TTblData>(objs, "T");
  TFldData* a = table->AddField(Field(objs, "A"));
  TFldData* b = table->AddField(Field(objs, "B"));
  objs.AddObject(std::move(table));
  auto view = Named<TViwData>(objs, "V");
  // A view column is added by name alone, and the view makes the field object itself.
  TFldData* va = view->AddField("A");
  objs.AddObject(std::move(view));
  auto procedure = Named<TPrcData>(objs, "P");
  // X exists as both input and output, Y as output only. Looking up X must therefore give the
  // input, while Y is reached only once the inputs have no match.
  TFldData* in_x = procedure->AddInputParam(Field(objs, "X"));
  TFldData* out_x = procedure->AddOutputParam(Field(objs, "X"));
  TFldData* out_y = procedure->AddOutputParam(Field(objs, "Y"));
  objs.AddObject(std::move(procedure));

  EXPECT_EQ(objs.FindTableField("T", "A"), a);
  EXPECT_EQ(objs.FindTableField("T", "B"), b);
  EXPECT_EQ(objs.FindTableField("T", "C"), nullptr);
  EXPECT_EQ(objs.FindTableField("NOPE", "A"), nullptr);
  EXPECT_EQ(objs.FindViewField("V", "A"), va);
  EXPECT_EQ(objs.FindProcedureParam("P", "X"), in_x);
  EXPECT_EQ(objs.FindProcedureParam("P", "Y"), out_y);
  // Proves that the two X parameters are separate objects, so the match on in_x above really shows
  // precedence.
  EXPECT_NE(out_x, in_x);
  // Columns know their owner and place.
  EXPECT_EQ(b->OwnerObject, objs.FindTable("T"));
  EXPECT_EQ(b->OwnerText, "T");
  // Positions count from zero in order of adding: A has 0, B has 1.
  EXPECT_EQ(b->Position, 1);
}

TEST(Lookups, ManyColumnsAreFoundByNameWithTheFirstOfANameWinning) {
  TObjs objs;
  TTblData table(&objs);
  table.SetName("WIDE");
  std::vector<TFldData*> added;
  for (int i = 0; i < 100; ++i)
    added.push_back(table.AddField(Field(objs, ("C" + std::to_string(i)).c_str())));
  // The repeated name is accepted as a 101st column rather than refused, so the loop below meets
  // two columns named C7 and must get added[7].
  TFldData* duplicate = table.AddField(Field(objs, "C7"));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(table.Fields.Find("C" + std::to_string(i)), added[i]);
  EXPECT_NE(table.Fields.Find("C7"), duplicate);
  EXPECT_EQ(table.Fields.Find("C100"), nullptr);
}

TEST(ModelServerType, ListsIgnoreCaseForASAMSSQLAndASEOnly) {
  const struct {
    TServerType server_type;
    bool ignores_case;
  } cases[] = {{TServerType::InterBase, false}, {TServerType::ASA, true}, {TServerType::MySQL, false},
               {TServerType::MSSQL, true},      {TServerType::ASE, true}, {TServerType::PostgreSQL, false}};
  for (const auto& c : cases) {
    TObjs objs;
    // Keeps MSSQL's upper-casing of stored names out of play, so a hit on ORDERS comes from the
    // list's comparison and not from a changed name.
    objs.MSSQLServerOptions.MSSQLCompareOptions.CaseSensitiveIdentifiers = true;
    objs.AddObject(Named<TTblData>(objs, "Orders"));
    objs.SetModelServerType(c.server_type);  // re-sorts what is already filed
    EXPECT_EQ(objs.ServerType(), c.server_type);
    EXPECT_EQ(objs.FindTable("ORDERS") != nullptr, c.ignores_case) << int(c.server_type);
    // The exact spelling must match for each server type, which shows that re-sorting loses no
    // entry.
    EXPECT_NE(objs.FindTable("Orders"), nullptr);
  }
}

TEST(ModelServerType, MSSQLStoresNamesUpperCasedUnlessIdentifiersAreCaseSensitive) {
  TObjs objs;
  objs.SetModelServerType(TServerType::MSSQL);
  TCtrData constraint(&objs);
  constraint.SetName("pk_Orders");
  constraint.SetTableName("Orders");
  EXPECT_EQ(constraint.Name(), "PK_ORDERS");
  EXPECT_EQ(constraint.TableName(), "ORDERS");
  // The option is read when a name is set, so the name has to be set again to take the new rule.
  objs.MSSQLServerOptions.MSSQLCompareOptions.CaseSensitiveIdentifiers = true;
  constraint.SetName("pk_Orders");
  EXPECT_EQ(constraint.Name(), "pk_Orders");
  // Upper-casing needs both conditions: with the option off again but InterBase as server type,
  // the name keeps its case.
  objs.SetModelServerType(TServerType::InterBase);
  objs.MSSQLServerOptions.MSSQLCompareOptions.CaseSensitiveIdentifiers = false;
  constraint.SetName("pk_Orders");
  EXPECT_EQ(constraint.Name(), "pk_Orders");
}

TEST(GetKey, SchemaQualifiesKeysOfASAOracleMSSQLAndKindSeven) {
  const struct {
    TServerType server_type;
    const char* key;
  } cases[] = {{TServerType::InterBase, "T"}, {TServerType::ASA, "dbo.T"},   {TServerType::Oracle, "dbo.T"},
               {TServerType::MSSQL, "dbo.T"}, {TServerType::Kind7, "dbo.T"}, {TServerType::MySQL, "T"},
               {TServerType::ASE, "T"}};
  for (const auto& c : cases) {
    TObjs objs;
    objs.SetModelServerType(c.server_type);
    TTblData table(&objs);
    table.SetName("T");
    // The schema is set in each case, so a bare "T" shows that the server type leaves it out, not
    // that it was empty.
    table.SetSchema("dbo");
    EXPECT_EQ(table.GetKey(), c.key) << int(c.server_type);
  }
}

TEST(Clear, FreesEverythingResetsFactsAndTerminatorButKeepsSettings) {
  TObjs objs;
  objs.AddObject(Named<TTblData>(objs, "T"));
  objs.AddObject(Named<TTblData>(objs, "T"));  // kept unfiled
  objs.Discard(Named<TTblData>(objs, "IBE$X"));
  objs.Terminator = "^";
  objs.IBServerOptions.SQLDialect = 1;
  objs.IBServerOptions.DatabaseInfo.ODSMajorVersion = 11;
  objs.MSSQLServerOptions.DatabaseInfo.ServerVersion = "x";
  objs.ASAServerOptions.DatabaseInfo.ServerVersion = "y";
  // Clear splits the options: DatabaseInfo goes back to its defaults, while a chosen setting such
  // as the dialect of 1 survives.
  objs.Clear();
  EXPECT_EQ(objs.FindTable("T"), nullptr);
  EXPECT_EQ(objs.Tables().Count(), 0u);
  EXPECT_EQ(objs.Terminator, ";");
  EXPECT_EQ(objs.IBServerOptions.DatabaseInfo, TIBDatabaseOptions());
  EXPECT_EQ(objs.MSSQLServerOptions.DatabaseInfo, TServerDatabaseInfo());
  EXPECT_EQ(objs.ASAServerOptions.DatabaseInfo, TServerDatabaseInfo());
  EXPECT_EQ(objs.IBServerOptions.SQLDialect, 1);
  EXPECT_EQ(objs.ConnectionOptions.UserName, "SYSDBA");
}

TEST(DoLog, GoesToTheModelsOwnEventElseTheHolderElseNowhere) {
  TObjs objs;
  objs.DoLog("dropped");
  RecordingHolder holder;
  objs.Holder = &holder;
  objs.DoLog("to holder");
  std::vector<std::string> own;
  objs.OnLogNextLine = [&own](const std::string& text) { own.push_back(text); };
  objs.DoLog("to own event");
  // The third line is missing here, so the model's own event replaces the holder instead of adding
  // to it.
  EXPECT_EQ(holder.log, std::vector<std::string>{"to holder"});
  EXPECT_EQ(own, std::vector<std::string>{"to own event"});
}

}  // namespace
}  // namespace vantrel::sqlengine
