#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sqlengine/model/ctr_data.h"
#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/dmn_data.h"
#include "sqlengine/model/exc_data.h"
#include "sqlengine/model/fld_data.h"
#include "sqlengine/model/gnr_data.h"
#include "sqlengine/model/gnt_data.h"
#include "sqlengine/model/idx_data.h"
#include "sqlengine/model/obj_list.h"
#include "sqlengine/model/pkg_data.h"
#include "sqlengine/model/prc_data.h"
#include "sqlengine/model/rol_data.h"
#include "sqlengine/model/string_hash.h"
#include "sqlengine/model/tbl_data.h"
#include "sqlengine/model/trg_data.h"
#include "sqlengine/model/udf_data.h"
#include "sqlengine/model/viw_data.h"
#include "sqlengine/options/connection_options.h"
#include "sqlengine/options/ib_server_options.h"
#include "sqlengine/options/other_server_options.h"
#include "sqlengine/options/script_options.h"
#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {

class TObjs;

// The component that holds a model receives its messages and log lines.
class TObjsHolder {
 public:
  virtual void ModelLogLine(const std::string& text) = 0;
  virtual void ModelErrorMessage(const std::string& text) = 0;

 protected:
  ~TObjsHolder() = default;
};

// How the generic database kind (TServerType::Generic) encloses names.
enum class TQuoteStyle : std::uint8_t {
  SingleQuotes = 2,
  DoubleQuotes = 3,
  Brackets = 4,
};

// "ScriptFlags" bit that enables description statements.
inline constexpr std::uint32_t kScriptDescriptions = std::uint32_t{1} << 22;

// A model: the objects one script defines, one ordered list per kind, plus the
// settings its texts are written for. Columns and parameters are not in the
// lists: they belong to their table, view or routine.
class TCustomObjs {
 public:
  TCustomObjs();
  virtual ~TCustomObjs();
  TCustomObjs(const TCustomObjs&) = delete;
  TCustomObjs& operator=(const TCustomObjs&) = delete;

  TObjsHolder* Holder = nullptr;  // not owned; the parser and executor leave it unset
  std::string Terminator = ";";
  std::uint32_t ScriptFlags = 0x7FFFFF;  // the 23 low bits
  TConnectionOptions ConnectionOptions;
  TIBServerOptions IBServerOptions;
  TMSSQLServerOptions MSSQLServerOptions;
  TMySQLServerOptions MySQLServerOptions;
  TASAServerOptions ASAServerOptions;
  TASEServerOptions ASEServerOptions;
  TOracleServerOptions OracleServerOptions;
  TPGSQLServerOptions PGSQLServerOptions;
  TDB2ServerOptions DB2ServerOptions;
  TQuoteStyle QuoteStyle = TQuoteStyle::DoubleQuotes;
  std::function<void(const std::string&)> OnLogNextLine;

  TServerType ServerType() const { return FServerType; }
  // Sets the server kind; the lists ignore case for ASA, MSSQL and ASE.
  void SetModelServerType(TServerType server_type);

  // Frees every object, empties the lists, forgets the database facts of the
  // Firebird, MSSQL and ASA settings and puts the terminator back to ";".
  virtual void Clear();

  // Files `obj` in the list of its class under GetKey and answers it. When the
  // key is taken, the object filed first stays (lookups keep answering it) and
  // `obj` is kept unfiled until the model is cleared, since links made while it
  // was parsed may point to it; the answer is null. An object of a class that
  // has no list (a field, a plain TDbObj) is reported to the holder and freed,
  // or kept unfiled when `free_when_rejected` is false; the answer is null.
  TDbObj* AddObject(std::unique_ptr<TDbObj> obj, bool free_when_rejected = true);

  // Keeps an object that will not be filed (a discarded table, say) alive as
  // long as the model, because links may point to it.
  void Discard(std::unique_ptr<TDbObj> obj);
  // The filed object of `like`'s class under `like`'s key; null when none is.
  TDbObj* FindFiled(const TDbObj& like);
  // Takes a filed object out of its list (a script dropped or re-created it);
  // it stays alive, unfiled, as long as the model.
  void Unfile(const TDbObj& obj);
  // Unfiles a table with the constraints, indices and triggers that go with it.
  void UnfileTable(const TDbObj& table);

  // ALTER DOMAIN ... TO: refiles the domain under `new_name` and renames
  // it in the columns and parameters that use it.
  void RenameDomain(TDmnData& domain, std::string_view new_name);
  // Renames the items that name column `name` of table `table` in its keys
  // and indices (and the columns foreign keys reference there).
  void RenameColumnItems(std::string_view table, std::string_view name, std::string_view new_name);

  // Files a grant, merging it into an equal registered one where it can: the
  // answer is the grant filed, or null when it was merged (and freed) or its
  // key was taken.
  TGntData* AddGrant(std::unique_ptr<TGntData> grant);
  // Recomputes every grant's key after merges and re-sorts the grant list.
  void RekeyGrants();

  // Links `user` to `used` (a whole-object link pair; see the class comment of
  // TDependObj). A column named by `field_name` stands for its table or view;
  // nothing happens when either object is null or the link exists.
  void AddDependency(TDbObj* user, TDbObj* used, std::string_view field_name = {}, int line = 0,
                     int column = 0);

  // Lookups by key; null when absent.
  TDmnData* FindDomain(std::string_view key) const { return FDomains.Find(key); }
  TTblData* FindTable(std::string_view key) const { return FTables.Find(key); }
  TViwData* FindView(std::string_view key) const { return FViews.Find(key); }
  TPrcData* FindProcedure(std::string_view key) const { return FProcedures.Find(key); }
  TFncData* FindFunction(std::string_view key) const { return FFunctions.Find(key); }
  TPkgData* FindPackage(std::string_view key) const { return FPackages.Find(key); }
  TTrgData* FindTrigger(std::string_view key) const { return FTriggers.Find(key); }
  TGnrData* FindGenerator(std::string_view key) const { return FGenerators.Find(key); }
  TExcData* FindException(std::string_view key) const { return FExceptions.Find(key); }
  TIdxData* FindIndex(std::string_view key) const { return FIndices.Find(key); }
  TUdfData* FindUDF(std::string_view key) const { return FUDFs.Find(key); }
  TCtrData* FindConstraint(std::string_view key) const { return FConstraints.Find(key); }
  TFldData* FindTableField(std::string_view table_key, std::string_view field_name) const;
  TFldData* FindViewField(std::string_view view_key, std::string_view column_name) const;
  // Input parameters first, then output parameters; a PSQL function's
  // arguments where no procedure has the name.
  TFldData* FindProcedureParam(std::string_view procedure_key, std::string_view name) const;
  TRolData* FindRole(std::string_view name, TRoleKind role_kind = TRoleKind::Role) const;
  // The first primary key filed for `table_name`.
  TCtrData* FindPrimaryKey(std::string_view table_name) const;
  // The object of kind `kind` (a table, view, procedure, trigger, domain,
  // generator, exception, index, external function, PSQL function, package or
  // role) by its key; null for the other kinds.
  TDbObj* FindNamed(TObjectKind kind, std::string_view key) const;

  const TObjList<TUdfData>& UDFs() const { return FUDFs; }
  const TObjList<TDmnData>& Domains() const { return FDomains; }
  const TObjList<TTblData>& Tables() const { return FTables; }
  const TObjList<TViwData>& Views() const { return FViews; }
  const TObjList<TPrcData>& Procedures() const { return FProcedures; }
  const TObjList<TFncData>& Functions() const { return FFunctions; }
  const TObjList<TPkgData>& Packages() const { return FPackages; }
  const TObjList<TTrgData>& Triggers() const { return FTriggers; }
  const TObjList<TIdxData>& Indices() const { return FIndices; }
  const TObjList<TGnrData>& Generators() const { return FGenerators; }
  const TObjList<TCtrData>& Constraints() const { return FConstraints; }
  const TObjList<TExcData>& Exceptions() const { return FExceptions; }
  const TObjList<TGntData>& Grants() const { return FGrants; }
  const TObjList<TRolData>& Roles() const { return FRoles; }
  // The objects of `list` in the order they were made.
  template <class T>
  static std::vector<const T*> InCreationOrder(const TObjList<T>& list) {
    std::vector<const T*> objects;
    for (const auto& [key, obj] : list.Items()) objects.push_back(obj.get());
    std::stable_sort(objects.begin(), objects.end(),
                     [](const T* a, const T* b) { return a->CreationOrder < b->CreationOrder; });
    return objects;
  }

  // A log line to OnLogNextLine, else to the holder; dropped without either.
  void DoLog(const std::string& text) const;

  // CREATE COLLATION and ALTER CHARACTER SET (a set's default collation)
  // statements as written, in script order: the model has no collation
  // objects, but what uses one needs it made first.
  std::vector<std::string> Collations;

  // The SQL dialect texts are written in: the Firebird settings' dialect, or 1
  // while a key is being rendered (keys never quote names).
  int TextDialect() const { return FUnquotedDepth > 0 ? 1 : IBServerOptions.SQLDialect; }

  // While one lives, the model's texts are written as in dialect 1.
  class TUnquotedText {
   public:
    explicit TUnquotedText(const TCustomObjs* objs);
    ~TUnquotedText();
    TUnquotedText(const TUnquotedText&) = delete;
    TUnquotedText& operator=(const TUnquotedText&) = delete;

   private:
    const TCustomObjs* FObjs;
  };

  // True while the model frees all its objects at once, so that each object
  // need not take its links out of the others.
  bool TearingDown() const { return FTearingDown; }

 private:
  template <class F>
  void ForEachList(F f);
  template <class T>
  bool FileInto(TObjList<T>& list, std::unique_ptr<TDbObj>& obj, TDbObj*& filed);
  void FreeAll();
  // The key order of the lists: without regard to case for ASA, MSSQL and ASE.
  TKeyLess KeyOrder() const;
  // Keeps an object that lost its place in a list (and takes a grant out of
  // the merge candidates).
  void Keep(std::unique_ptr<TDbObj> obj);
  TGntData* FindMergeableGrant(const TGntData& grant) const;

  TServerType FServerType = TServerType::InterBase;
  TObjList<TUdfData> FUDFs;
  TObjList<TDmnData> FDomains;
  TObjList<TTblData> FTables;
  TObjList<TViwData> FViews;
  TObjList<TFncData> FFunctions;  // filed before procedures, whose class they extend
  TObjList<TPrcData> FProcedures;
  TObjList<TPkgData> FPackages;
  TObjList<TTrgData> FTriggers;
  TObjList<TIdxData> FIndices;
  TObjList<TGnrData> FGenerators;
  TObjList<TCtrData> FConstraints;
  TObjList<TExcData> FExceptions;
  TObjList<TGntData> FGrants;
  TObjList<TRolData> FRoles;
  // Objects kept alive but not filed: rejected duplicates and discarded ones.
  std::vector<std::unique_ptr<TDbObj>> FKept;
  TStringMap<TCtrData*> FPrimaryKeys;  // by table name
  // Grants by object, grantee and grant option, in filing order: the
  // candidates a new grant may merge into.
  TStringMap<std::vector<TGntData*>> FGrantsByTarget;
  int FObjectsFiled = 0;  // the last CreationOrder given
  mutable int FUnquotedDepth = 0;
  bool FTearingDown = false;
};

// The model the Firebird parser fills: adds the script generation settings.
class TObjs : public TCustomObjs {
 public:
  TScriptOptions ScriptOptions;

  // The complete creation script of the model, one line each: the header,
  // then every object in an order in which each one's creation finds what it
  // uses (procedures first as stubs, so they may call each other), with their
  // descriptions.
  std::vector<std::string> GenerateScript();
  // MSSQL settings remembered while a script is generated.
  bool QuotedIdentifiers = false;
  bool AnsiNulls = false;
};

}  // namespace vantrel::sqlengine
