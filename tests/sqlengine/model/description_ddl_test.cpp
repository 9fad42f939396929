/*
 * Checks the text GetDescriptionDDL returns for a described object. A table pairs each kind of
 * object with a function that builds it and with the texts expected in the three modes: an UPDATE
 * of the system tables, DESCRIBE and COMMENT ON. The mode is set in the model's server options, so
 * each combination gets a fresh model and a fresh list that owns the built objects. A second test
 * covers the conditions under which the text is empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {
namespace {

// Builds an object of type T with a name and a description, stores it in keep and returns a
// reference to it. The object lives on the heap, so the reference holds when keep grows, and it
// ends with keep.
template <class T>
T& Described(TObjs& objs, std::vector<std::unique_ptr<TDbObj>>& keep, const char* name) {
  auto obj = std::make_unique<T>(&objs);
  obj->SetName(name);
  // The apostrophe makes each case check quoting too: Sales' total has to come out as the literal
  // 'Sales'' total'.
  obj->Description = "Sales' total";
  // Taken before the move, since obj is null afterwards.
  T& ref = *obj;
  keep.push_back(std::move(obj));
  return ref;
}

// Every kind with a description statement, in each of the three modes.
TEST(DescriptionDDL, EachKindInEachMode) {
  // The functions spell out TDbObj& as their return type because a lambda's deduced type would
  // drop the reference. In the expected texts a name is a string literal in the system tables
  // mode, 'Orders', but an identifier in the other two, "Orders", with double quotes only where
  // the name needs them, so D stays bare.
  const struct {
    const char* kind;
    std::function<TDbObj&(TObjs&, std::vector<std::unique_ptr<TDbObj>>&)> make;
    const char* sys_tables;
    const char* describe;
    const char* comment;
  } cases[] = {
      {"domain", [](auto& o, auto& k) -> TDbObj& { return Described<TDmnData>(o, k, "D"); },
       "UPDATE RDB$FIELDS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\nWHERE RDB$FIELD_NAME = 'D'",
       "DESCRIBE DOMAIN D\r\n'Sales'' total'", "COMMENT ON DOMAIN D IS\r\n'Sales'' total'"},
      {"table", [](auto& o, auto& k) -> TDbObj& { return Described<TTblData>(o, k, "Orders"); },
       "UPDATE RDB$RELATIONS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$RELATION_NAME = 'Orders'",
       "DESCRIBE TABLE \"Orders\"\r\n'Sales'' total'",
       "COMMENT ON TABLE \"Orders\" IS\r\n'Sales'' total'"},
      {"view", [](auto& o, auto& k) -> TDbObj& { return Described<TViwData>(o, k, "V"); },
       "UPDATE RDB$RELATIONS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$RELATION_NAME = 'V'",
       "DESCRIBE VIEW V\r\n'Sales'' total'", "COMMENT ON VIEW V IS\r\n'Sales'' total'"},
      {"procedure", [](auto& o, auto& k) -> TDbObj& { return Described<TPrcData>(o, k, "P"); },
       "UPDATE RDB$PROCEDURES SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$PROCEDURE_NAME = 'P'",
       "DESCRIBE PROCEDURE P\r\n'Sales'' total'", "COMMENT ON PROCEDURE P IS\r\n'Sales'' total'"},
      {"trigger", [](auto& o, auto& k) -> TDbObj& { return Described<TTrgData>(o, k, "TR"); },
       "UPDATE RDB$TRIGGERS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$TRIGGER_NAME = 'TR'",
       "DESCRIBE TRIGGER TR\r\n'Sales'' total'", "COMMENT ON TRIGGER TR IS\r\n'Sales'' total'"},
      {"exception", [](auto& o, auto& k) -> TDbObj& { return Described<TExcData>(o, k, "E"); },
       "UPDATE RDB$EXCEPTIONS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$EXCEPTION_NAME = 'E'",
       "DESCRIBE EXCEPTION E\r\n'Sales'' total'", "COMMENT ON EXCEPTION E IS\r\n'Sales'' total'"},
      {"index", [](auto& o, auto& k) -> TDbObj& { return Described<TIdxData>(o, k, "IX"); },
       "UPDATE RDB$INDICES SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$INDEX_NAME = 'IX'",
       "DESCRIBE INDEX IX\r\n'Sales'' total'", "COMMENT ON INDEX IX IS\r\n'Sales'' total'"},
      {"external function",
       [](auto& o, auto& k) -> TDbObj& { return Described<TUdfData>(o, k, "F"); },
       "UPDATE RDB$FUNCTIONS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$FUNCTION_NAME = 'F'",
       "DESCRIBE FUNCTION F\r\n'Sales'' total'",
       "COMMENT ON EXTERNAL FUNCTION F IS\r\n'Sales'' total'"},
      {"generator", [](auto& o, auto& k) -> TDbObj& { return Described<TGnrData>(o, k, "G"); },
       "UPDATE RDB$GENERATORS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$GENERATOR_NAME = 'G'",
       "DESCRIBE GENERATOR G\r\n'Sales'' total'", "COMMENT ON GENERATOR G IS\r\n'Sales'' total'"},
      {"role", [](auto& o, auto& k) -> TDbObj& { return Described<TRolData>(o, k, "R"); },
       "UPDATE RDB$ROLES SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\nWHERE RDB$ROLE_NAME = 'R'",
       "DESCRIBE ROLE R\r\n'Sales'' total'", "COMMENT ON ROLE R IS\r\n'Sales'' total'"},
      {"column of a table",
       [](auto& o, auto& k) -> TDbObj& {
         // Apostrophes in both names tell the two kinds of quoting apart: the WHERE clause doubles
         // them, 'O''Rders', while the quoted identifier "O'Rders" keeps a single one.
         auto& table = Described<TTblData>(o, k, "O'Rders");
         auto field = std::make_unique<TFldData>(&o);
         field->SetName("It's");
         // Set by hand because the table, not keep, owns the column, so Described cannot build it.
         field->Description = "Sales' total";
         return *table.AddField(std::move(field));
       },
       "UPDATE RDB$RELATION_FIELDS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$RELATION_NAME = 'O''Rders' AND RDB$FIELD_NAME = 'It''s'",
       "DESCRIBE FIELD \"It's\" TABLE \"O'Rders\"\r\n'Sales'' total'",
       "COMMENT ON COLUMN \"O'Rders\".\"It's\" IS\r\n'Sales'' total'"},
      {"column of a view",
       [](auto& o, auto& k) -> TDbObj& {
         // A view's AddField takes just the name and makes the column itself, so the description
         // is filled in through the returned pointer.
         TFldData& column = *Described<TViwData>(o, k, "V").AddField("C");
         column.Description = "Sales' total";
         return column;
       },
       "UPDATE RDB$RELATION_FIELDS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$RELATION_NAME = 'V' AND RDB$FIELD_NAME = 'C'",
       "DESCRIBE FIELD C VIEW V\r\n'Sales'' total'", "COMMENT ON COLUMN V.C IS\r\n'Sales'' total'"},
      {"parameter",
       [](auto& o, auto& k) -> TDbObj& {
         // The procedure has to stay alive in keep while the text is made, because the parameter's
         // text names its owner, as in P.ID.
         auto& procedure = Described<TPrcData>(o, k, "P");
         auto param = std::make_unique<TFldData>(&o);
         param->SetName("ID");
         param->Description = "Sales' total";
         return *procedure.AddOutputParam(std::move(param));
       },
       "UPDATE RDB$PROCEDURE_PARAMETERS SET RDB$DESCRIPTION = \r\n'Sales'' total'\r\n"
       "WHERE RDB$PROCEDURE_NAME = 'P' AND RDB$PARAMETER_NAME = 'ID'",
       "DESCRIBE PARAMETER ID PROCEDURE P\r\n'Sales'' total'",
       "COMMENT ON PARAMETER P.ID IS\r\n'Sales'' total'"},
      {"grant: a comment",
       [](auto& o, auto& k) -> TDbObj& { return Described<TGntData>(o, k, ""); },
       "/* Sales' total */", "/* Sales' total */", "/* Sales' total */"},
  };
  // The number beside each mode is the index of its text in the expected array below, so the two
  // orders must change together.
  const std::pair<TUpdateDescriptionType, int> modes[] = {
      {udSysTables, 0}, {udDescribe, 1}, {udComment, 2}};
  for (const auto& c : cases) {
    for (const auto& [mode, column] : modes) {
      TObjs objs;
      objs.IBServerOptions.SQLServerVersion = st_FireBird_2x;
      objs.IBServerOptions.IBCompareOptions.UpdateDescriptionMode = mode;
      // Declared after objs and so destroyed before it: the kept objects were built with a pointer
      // to that model.
      std::vector<std::unique_ptr<TDbObj>> keep;
      const char* expected[] = {c.sys_tables, c.describe, c.comment};
      // The kind and the mode go into the failure message, since all the combinations share this
      // one check.
      EXPECT_EQ(c.make(objs, keep).GetDescriptionDDL(), expected[column])
          << c.kind << " mode " << mode;
    }
  }
}

// Takes away one condition at a time from a table that has a description, so each empty result has
// a single cause.
TEST(DescriptionDDL, NothingWithoutTheScriptFlagAModelOrForAnotherKind) {
  TObjs objs;
  TTblData table(&objs);
  table.SetName("T");
  table.Description = "d";
  // The starting point: with the model as constructed the text is there, which gives the empty
  // results below their meaning.
  EXPECT_FALSE(table.GetDescriptionDDL().empty());
  objs.ScriptFlags &= ~kScriptDescriptions;
  EXPECT_EQ(table.GetDescriptionDDL(), "");
  // Puts the description flag back, as the only one set, so the next empty text is due to the
  // server type and not to the flag.
  objs.ScriptFlags = kScriptDescriptions;
  objs.SetModelServerType(TServerType::MySQL);
  EXPECT_EQ(table.GetDescriptionDDL(), "");
  // With a null model there are no flags, server type or mode to read; the call must still return
  // an empty text.
  TTblData alone(nullptr);
  alone.Description = "d";
  EXPECT_EQ(alone.GetDescriptionDDL(), "");
}

}  // namespace
}  // namespace vantrel::sqlengine
