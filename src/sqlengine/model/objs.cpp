/*
 * Stores the objects of one model and keeps its lists, side indexes and links in step. AddObject
 * files an object in the first list whose class fits and then notes primary keys and grants in two
 * maps of plain pointers. An object that loses its place moves to FKept instead of being freed,
 * because links may still point to it. Renames and a change of server type alter keys, so the
 * objects concerned are taken out and filed again. Grants are merged in place, and RekeyGrants has
 * to bring their keys up to date afterwards.
 */
#include "sqlengine/model/objs.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "sqlengine/options/server_type.h"
#include "support/config/settings.h"

namespace vantrel::sqlengine {
namespace {

// Tables and views are the classes searched for columns; a null `obj` fails both casts and gives
// null.
TFldData* ColumnOf(TDbObj* obj, std::string_view name) {
  if (auto* table = dynamic_cast<TTblData*>(obj)) return table->Fields.Find(name);
  if (auto* view = dynamic_cast<TViwData*>(obj)) return view->Fields.Find(name);
  return nullptr;
}

// A link record that names `target`, made at the parser's position.
std::unique_ptr<TDependObj> LinkTo(TDbObj& target, int line, int column) {
  auto link = std::make_unique<TDependObj>();
  link->Name = target.Name();
  link->Target = &target;
  link->Kind = target.Kind;
  link->Line = line;
  link->Column = column;
  return link;
}

// The \x01 separators keep the parts apart: without them "AB" + "C" and "A" + "BC" would give one
// key. Privileges and columns are left out because merging changes them, so a grant's entry stays
// valid after a merge.
std::string MergeKey(const TGntData& grant) {
  std::string key = grant.ObjectName;
  key += '\x01';
  key += grant.Grantee;
  key += '\x01';
  key += std::to_string(grant.GrantOption);
  return key;
}

bool HasColumn(const TGntData& grant, const std::string& column) {
  return std::find(grant.GrantColumns.begin(), grant.GrantColumns.end(), column) !=
         grant.GrantColumns.end();
}

// Merges `grant` into `into` where the rules allow: privileges of two grants
// without columns add up; two column grants of the same privileges pool
// their columns.
bool MergeGrant(TGntData& into, const TGntData& grant) {
  if (into.GrantColumns.empty() && grant.GrantColumns.empty()) {
    into.Privileges |= grant.Privileges;
    return true;
  }
  // Columns pool under equal privileges alone: joining SELECT on A with UPDATE on B would
  // otherwise grant both on both columns. A grant without columns never merges with one that has
  // some.
  if (into.GrantColumns.empty() || grant.GrantColumns.empty() ||
      into.Privileges != grant.Privileges) {
    return false;
  }
  for (const std::string& column : grant.GrantColumns) {
    if (!HasColumn(into, column)) into.GrantColumns.push_back(column);
  }
  return true;
}

}  // namespace

TCustomObjs::TCustomObjs() {
  ConnectionOptions.UserName = "SYSDBA";
  ConnectionOptions.Password = Settings().AdministratorPassword;
}

TCustomObjs::~TCustomObjs() { FreeAll(); }

TCustomObjs::TUnquotedText::TUnquotedText(const TCustomObjs* objs) : FObjs(objs) {
  // A counter rather than a flag, so that nested instances work: dialect 1 ends when the outermost
  // one is destroyed.
  if (FObjs) ++FObjs->FUnquotedDepth;
}

TCustomObjs::TUnquotedText::~TUnquotedText() {
  if (FObjs) --FObjs->FUnquotedDepth;
}

// The single roll of lists: clearing, re-sorting, filing and unfiling all run through it, so a new
// list has to be added here. FileInto and FindFiled also rely on its order.
template <class F>
void TCustomObjs::ForEachList(F f) {
  f(FUDFs);
  f(FDomains);
  f(FTables);
  f(FViews);
  // A function is a procedure too: the first list of its class files it.
  f(FFunctions);
  f(FProcedures);
  f(FPackages);
  f(FTriggers);
  f(FIndices);
  f(FGenerators);
  f(FConstraints);
  f(FExceptions);
  f(FGrants);
  f(FRoles);
}

void TCustomObjs::FreeAll() {
  // Set before the first object is destroyed and reset after the last, kept ones included, since
  // TearingDown tells objects that they may leave their links in place.
  FTearingDown = true;
  // The two maps own nothing; they are emptied first so that they never hold pointers to freed
  // objects.
  FPrimaryKeys.clear();
  FGrantsByTarget.clear();
  ForEachList([](auto& list) { list.Clear(); });
  FKept.clear();
  FObjectsFiled = 0;
  FTearingDown = false;
}

// Server type, script flags and connection options keep their values.
void TCustomObjs::Clear() {
  FreeAll();
  IBServerOptions.DatabaseInfo.Reset();
  MSSQLServerOptions.DatabaseInfo.Reset();
  ASAServerOptions.DatabaseInfo.Reset();
  Terminator = ";";
  Collations.clear();
}

void TCustomObjs::SetModelServerType(TServerType server_type) {
  // Has to come before KeyOrder, which reads it.
  FServerType = server_type;
  const TKeyLess less = KeyOrder();
  // Keys that differ just by case can collide under the new order. Going from InterBase to MSSQL,
  // "ABC" and "Abc" become equal; "ABC" comes first in byte order and stays filed, while "Abc"
  // goes to Keep.
  ForEachList([this, less](auto& list) {
    list.Rebuild(
        less, [](const TDbObj& obj) { return obj.GetKey(); },
        [this](auto displaced) { Keep(std::move(displaced)); });
  });
}

void TCustomObjs::Keep(std::unique_ptr<TDbObj> obj) {
  if (auto* grant = dynamic_cast<TGntData*>(obj.get())) {
    auto it = FGrantsByTarget.find(MergeKey(*grant));
    // Otherwise a later grant could merge into this unfiled one and vanish from the list.
    if (it != FGrantsByTarget.end()) std::erase(it->second, grant);
  }
  FKept.push_back(std::move(obj));
}

// Answers whether the class fits, not whether the object was filed: on a taken key it returns true
// and leaves `filed` null. In both cases `obj` has given up ownership.
template <class T>
bool TCustomObjs::FileInto(TObjList<T>& list, std::unique_ptr<TDbObj>& obj, TDbObj*& filed) {
  T* typed = dynamic_cast<T*>(obj.get());
  if (!typed) return false;
  std::unique_ptr<T> owned(typed);
  obj.release();
  if (list.Insert(typed->GetKey(), owned)) {
    filed = typed;
  } else {
    FKept.push_back(std::move(owned));
  }
  return true;
}

TDbObj* TCustomObjs::AddObject(std::unique_ptr<TDbObj> obj, bool free_when_rejected) {
  if (!obj) return nullptr;
  TDbObj* filed = nullptr;
  bool known = false;
  // The test of `known` comes first, so filing stops at the first list that fits, and a function
  // does not reach the procedure list.
  ForEachList([&](auto& list) { known = known || FileInto(list, obj, filed); });
  if (!known) {
    if (Holder)
      Holder->ModelErrorMessage(std::string("Unknown DbObject to add (") + obj->ClassName() + ")");
    if (!free_when_rejected) FKept.push_back(std::move(obj));
    return nullptr;
  }
  // For a rejected duplicate `filed` is null, both casts give null, and the maps stay as they
  // were.
  if (auto* constraint = dynamic_cast<TCtrData*>(filed);
      constraint && constraint->ConstraintType() == TConstraintType::PrimaryKey) {
    // A second primary key for the same table does not replace the first.
    FPrimaryKeys.try_emplace(constraint->TableName(), constraint);
  }
  if (auto* grant = dynamic_cast<TGntData*>(filed)) {
    FGrantsByTarget[MergeKey(*grant)].push_back(grant);
  }
  // Numbers start at 1 and rise with each object filed; rejected duplicates use none up.
  if (filed != nullptr) filed->CreationOrder = ++FObjectsFiled;
  return filed;
}

void TCustomObjs::Discard(std::unique_ptr<TDbObj> obj) {
  if (obj) FKept.push_back(std::move(obj));
}

TDbObj* TCustomObjs::FindFiled(const TDbObj& like) {
  TDbObj* found = nullptr;
  bool looked = false;  // only the first list of `like`'s class files it
  ForEachList([&](auto& list) {
    using T = typename std::remove_reference_t<decltype(list)>::Map::mapped_type::element_type;
    // A function missing from its own list must not be answered with a procedure of the same key,
    // so the search ends after the first fitting list.
    if (looked || dynamic_cast<const T*>(&like) == nullptr) return;
    looked = true;
    found = list.Find(like.GetKey());
  });
  return found;
}

void TCustomObjs::Unfile(const TDbObj& obj) {
  const std::string key = obj.GetKey();
  ForEachList([&](auto& list) {
    // Compares addresses, since another list may hold a different object under the same key. An
    // object that is not filed matches nowhere and nothing happens.
    if (static_cast<const TDbObj*>(list.Find(key)) != &obj) return;
    std::unique_ptr<TDbObj> taken = list.Take(key);
    if (auto* constraint = dynamic_cast<TCtrData*>(taken.get()); constraint != nullptr) {
      auto it = FPrimaryKeys.find(constraint->TableName());
      // The entry may belong to another constraint of the table, which has to stay.
      if (it != FPrimaryKeys.end() && it->second == constraint) FPrimaryKeys.erase(it);
    }
    Keep(std::move(taken));
  });
}

void TCustomObjs::UnfileTable(const TDbObj& table) {
  const std::string& name = table.Name();
  // Parts are gathered first because Unfile erases from the very maps these loops walk. Foreign
  // keys of other tables that reference this one stay filed.
  std::vector<const TDbObj*> parts;
  for (const auto& [key, constraint] : FConstraints.Items()) {
    if (constraint->TableName() == name) parts.push_back(constraint.get());
  }
  for (const auto& [key, index] : FIndices.Items()) {
    if (index->TableName == name) parts.push_back(index.get());
  }
  for (const auto& [key, trigger] : FTriggers.Items()) {
    if (trigger->TableName() == name) parts.push_back(trigger.get());
  }
  for (const TDbObj* part : parts) Unfile(*part);
  Unfile(table);
}

void TCustomObjs::RenameDomain(TDmnData& domain, std::string_view new_name) {
  const std::string old_name = domain.Name();
  // Taken out under the old key, before SetName changes the name.
  std::unique_ptr<TDmnData> taken = FDomains.Take(domain.GetKey());
  if (taken.get() != &domain) {  // not the filed one: nothing else names it
    // A different domain held that key; it goes back unchanged.
    if (taken) FDomains.Insert(taken->GetKey(), taken);
    domain.SetName(new_name);
    return;
  }
  domain.SetName(new_name);
  if (!FDomains.Insert(domain.GetKey(), taken)) Keep(std::move(taken));
  const auto rename = [&](const TFieldList& fields) {
    for (const auto& field : fields) {
      // Fields with TypeOfTable set are left alone, even when their DomainName matches.
      if (field->DataType == TDataType::Domain && field->TypeOfTable.empty() && field->DomainName == old_name) {
        field->DomainName = domain.Name();
      }
    }
  };
  for (const auto& [key, table] : FTables.Items()) rename(table->Fields);
  for (const auto& [key, procedure] : FProcedures.Items()) {
    rename(procedure->InputParams);
    rename(procedure->OutputParams);
  }
}

void TCustomObjs::RenameColumnItems(std::string_view table, std::string_view name, std::string_view new_name) {
  bool unnamed_renamed = false;
  const auto rename = [&](const TDbObj& owner, const TFieldList& items) {
    for (const auto& item : items) {
      if (item->Name() != name) continue;
      item->SetName(new_name);
      unnamed_renamed = unnamed_renamed || owner.Name().empty();
    }
  };
  for (const auto& [key, constraint] : FConstraints.Items()) {
    if (constraint->TableName() == table) rename(*constraint, constraint->Columns);
    // Tested separately from the line above, because a foreign key may reference its own table and
    // then needs both column lists renamed.
    if (constraint->RefTableName() == table) rename(*constraint, constraint->RefColumns);
  }
  for (const auto& [key, index] : FIndices.Items()) {
    if (index->TableName == table) rename(*index, index->Columns);
  }
  // A constraint without a name is filed under its text, which named the column.
  if (unnamed_renamed) {
    // Two unnamed constraints may now have equal texts; the later one is displaced and kept
    // unfiled.
    FConstraints.Rebuild(
        KeyOrder(), [](const TDbObj& obj) { return obj.GetKey(); },
        [this](std::unique_ptr<TCtrData> displaced) { Keep(std::move(displaced)); });
  }
}

// Does more than search: a non-null answer means that `grant` has already been merged into that
// candidate. The earliest filed candidate that accepts it wins.
TGntData* TCustomObjs::FindMergeableGrant(const TGntData& grant) const {
  auto it = FGrantsByTarget.find(MergeKey(grant));
  if (it == FGrantsByTarget.end()) return nullptr;
  for (TGntData* candidate : it->second) {
    if (MergeGrant(*candidate, grant)) return candidate;
  }
  return nullptr;
}

TGntData* TCustomObjs::AddGrant(std::unique_ptr<TGntData> grant) {
  if (!grant || FindMergeableGrant(*grant)) return nullptr;
  return static_cast<TGntData*>(AddObject(std::move(grant)));
}

TKeyLess TCustomObjs::KeyOrder() const {
  return TKeyLess{FServerType == TServerType::ASA || FServerType == TServerType::MSSQL || FServerType == TServerType::ASE};
}

// A merge changes a grant while the list still has it under its old key. Until this runs,
// FindFiled and Unfile, which compute the key afresh, can miss it.
void TCustomObjs::RekeyGrants() {
  FGrants.Rebuild(
      KeyOrder(), [](const TDbObj& obj) { return obj.GetKey(); },
      [this](std::unique_ptr<TGntData> displaced) { Keep(std::move(displaced)); });
}

void TCustomObjs::AddDependency(TDbObj* user, TDbObj* used, std::string_view field_name, int line,
                                int column) {
  if (!user || !used) return;
  std::string_view name = field_name;
  // Each branch that settles the name empties it; what is left over at the end stops the link.
  if (!name.empty()) {
    auto* table = dynamic_cast<TTblData*>(user);
    if (TFldData* used_column = ColumnOf(used, name)) {
      used = used_column;
      name = {};
    } else if (table && (dynamic_cast<TCtrData*>(used) || dynamic_cast<TDmnData*>(used))) {
      // The table gets its own link first, then the named column gets one too: a table T whose
      // column C uses domain D yields T to D and C to D. If the column is not found, the table's
      // link still stands.
      AddDependency(user, used, {}, line, column);
      if (TFldData* user_column = table->Fields.Find(name)) {
        user = user_column;
        name = {};
      }
    } else if (dynamic_cast<TPrcData*>(used)) {
      name = {};
    }
  }
  // A link always joins whole objects: a name still unresolved makes none.
  if (!name.empty() || user->DependsOnObject(used)) return;

  // Both directions are recorded together, so each object can be followed from the other.
  user->AddDependsOnLink(LinkTo(*used, line, column));
  used->AddUsedByLink(LinkTo(*user, line, column));
}

TFldData* TCustomObjs::FindTableField(std::string_view table_key,
                                      std::string_view field_name) const {
  const TTblData* table = FindTable(table_key);
  return table ? table->Fields.Find(field_name) : nullptr;
}

TFldData* TCustomObjs::FindViewField(std::string_view view_key,
                                     std::string_view column_name) const {
  const TViwData* view = FindView(view_key);
  return view ? view->Fields.Find(column_name) : nullptr;
}

TFldData* TCustomObjs::FindProcedureParam(std::string_view procedure_key,
                                          std::string_view name) const {
  // The server finds a PSQL function's arguments by the same words.
  const TPrcData* procedure = FindProcedure(procedure_key);
  // Functions are tried just when no procedure has the key; a procedure that lacks the parameter
  // gives null without looking further.
  if (!procedure) procedure = FindFunction(procedure_key);
  if (!procedure) return nullptr;
  TFldData* param = procedure->InputParams.Find(name);
  return param ? param : procedure->OutputParams.Find(name);
}

TRolData* TCustomObjs::FindRole(std::string_view name, TRoleKind role_kind) const {
  return FRoles.Find(TRolData::KeyOf(name, role_kind));
}

TCtrData* TCustomObjs::FindPrimaryKey(std::string_view table_name) const {
  auto it = FPrimaryKeys.find(table_name);
  return it == FPrimaryKeys.end() ? nullptr : it->second;
}

TDbObj* TCustomObjs::FindNamed(TObjectKind kind, std::string_view key) const {
  switch (kind) {
    case TObjectKind::Table: return FindTable(key);
    case TObjectKind::View: return FindView(key);
    case TObjectKind::Procedure: return FindProcedure(key);
    case TObjectKind::Trigger: return FindTrigger(key);
    case TObjectKind::Domain: return FindDomain(key);
    case TObjectKind::Generator: return FindGenerator(key);
    case TObjectKind::Exception: return FindException(key);
    case TObjectKind::Index: return FindIndex(key);
    case TObjectKind::Udf: return FindUDF(key);
    case TObjectKind::Function: return FindFunction(key);
    case TObjectKind::Package: return FindPackage(key);
    // Uses the default role kind, so roles of another TRoleKind are not found this way.
    case TObjectKind::Role: return FindRole(key);
    default: return nullptr;
  }
}

void TCustomObjs::DoLog(const std::string& text) const {
  if (OnLogNextLine) {
    OnLogNextLine(text);
  } else if (Holder) {
    Holder->ModelLogLine(text);
  }
}

}  // namespace vantrel::sqlengine
