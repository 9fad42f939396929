#include "sqlengine/compare/schema_compare.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "sqlengine/compare/column_widening.h"
#include "sqlengine/compare/object_equality.h"
#include "sqlengine/compare/row_checks.h"
#include "sqlengine/compare/usage_index.h"
#include "sqlengine/model/add_description.h"
#include "sqlengine/model/alter_ddl.h"
#include "sqlengine/model/computed_order.h"
#include "sqlengine/model/names_in_text.h"
#include "sqlengine/model/object_kinds.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/script/statement_codes.h"
#include "sqlengine/script/statement_sink.h"

namespace vantrel::sqlengine {
namespace {

using ObjectSet = std::unordered_set<const TDbObj*>;

// Whether `field` is the first of its name in `fields`; a later column of the
// same name cannot exist in a database and is left alone.
bool FirstOfName(const TFieldList& fields, const TFldData& field) { return fields.Find(field.Name()) == &field; }

// The type part of a column definition: the type or domain without default,
// nullability or check.
std::string TypeOnly(const TFldData& field) { return field.GetTypeText(); }

// Procedures, then PSQL functions: routines that stand alone, compared and
// migrated alike.
template <class F>
void ForEachRoutine(const TObjs& objs, F f) {
  for (const auto& [key, procedure] : objs.Procedures().Items()) f(*procedure);
  for (const auto& [key, function] : objs.Functions().Items()) f(static_cast<const TPrcData&>(*function));
}

const TPrcData* FindRoutine(const TObjs& objs, const TPrcData& like) {
  if (like.IsFunction) return objs.FindFunction(like.GetKey());
  return objs.FindProcedure(like.GetKey());
}

class Comparer {
 public:
  Comparer(const TObjs& source, const TObjs& target, TStatementSink& sink, const TSchemaCompareOptions& options)
      : source_(source), target_(target), sink_(sink), options_(options), target_uses_(target),
        source_uses_(source) {}

  TSchemaCompareResult Run() {
    FindChanges();
    FindDroppedColumns();
    FindRowChecks();
    Propagate();
    FindHeldRoutines();
    Revoke();
    LetGo();
    DropViews();
    DropRemoved();
    Create();
    Restore();
    DropLeftovers();
    Grant();
    Describe();
    return std::move(result_);
  }

 private:
  // -- what changed -------------------------------------------------------

  void Problem(std::string object, std::string reason) {
    result_.Problems.push_back({std::move(object), std::move(reason)});
  }

  void FindChanges() {
    for (const auto& [key, table] : target_.Tables().Items()) {
      const TTblData* now = source_.FindTable(key);
      if (now == nullptr) {
        dirty_.insert(table.get());
        if (!options_.AllowDrop) Problem(table->Name(), "the new schema has no such table; dropping it loses its rows");
        continue;
      }
      if (now->GlobalTemporary != table->GlobalTemporary || now->OnCommit != table->OnCommit ||
          now->ExternalFile != table->ExternalFile) {
        Problem(table->Name(), "changes between a table, a global temporary table and an external file, "
                               "which the server cannot alter");
      }
      for (const auto& field : table->Fields) {
        if (!FirstOfName(table->Fields, *field)) continue;
        const TFldData* new_field = now->Fields.Find(field->Name());
        if (new_field == nullptr || !SameColumn(*new_field, *field)) dirty_.insert(table.get());
        if (new_field != nullptr && new_field->Identity != field->Identity) {
          Problem(table->Name() + "." + field->Name(), "changes its identity clause, which the comparison cannot alter");
        }
      }
    }
    for (const auto& [key, domain] : target_.Domains().Items()) {
      const TDmnData* now = source_.FindDomain(key);
      if (now == nullptr || !SameDomain(*now, *domain)) dirty_.insert(domain.get());
      if (now != nullptr && domain->BaseField().GetTypeText() != now->BaseField().GetTypeText() &&
          !WidensInPlace(domain->BaseField(), now->BaseField())) {
        Problem("domain " + domain->Name(), "cannot change from " + domain->BaseField().GetTypeText() + " to " +
                                                now->BaseField().GetTypeText() + " in place");
      }
    }
    for (const auto& [key, view] : target_.Views().Items()) {
      const TViwData* now = source_.FindView(key);
      if (now == nullptr || !SameView(*now, *view)) dirty_.insert(view.get());
    }
    ForEachRoutine(target_, [&](const TPrcData& routine) {
      const TPrcData* now = FindRoutine(source_, routine);
      if (now == nullptr || !SameParameters(*now, routine)) dirty_.insert(&routine);
    });
    // A package's header declares what its users call.
    for (const auto& [key, package] : target_.Packages().Items()) {
      const TPkgData* now = source_.FindPackage(key);
      if (now == nullptr || !SameHeader(*now, *package)) dirty_.insert(package.get());
    }
    MarkRemoved(target_.Exceptions(), &TObjs::FindException);
    MarkRemoved(target_.Generators(), &TObjs::FindGenerator);
    for (const auto& [key, udf] : target_.UDFs().Items()) {
      const TUdfData* now = source_.FindUDF(key);
      if (now == nullptr || !SameDefinition(now->GetCreateDDL(), udf->GetCreateDDL())) dirty_.insert(udf.get());
    }
    for (const std::string& collation : target_.Collations) {
      if (!HasCollation(source_, collation)) {
        Problem("collation", "the new schema no longer declares it, which the comparison cannot migrate: " + collation);
      }
    }
  }

  static bool HasCollation(const TObjs& objs, const std::string& collation) {
    return std::any_of(objs.Collations.begin(), objs.Collations.end(),
                       [&](const std::string& own) { return SameDefinition(own, collation); });
  }

  template <class T, class Find>
  void MarkRemoved(const TObjList<T>& list, Find find) {
    for (const auto& [key, obj] : list.Items()) {
      if ((source_.*find)(key) == nullptr) dirty_.insert(obj.get());
    }
  }

  // Whatever uses a changed object lets go of it: a view is dropped (and so
  // changes in turn), a routine or trigger is reduced to its stub, a
  // package loses its body.
  void Propagate() {
    std::vector<const TDbObj*> work(dirty_.begin(), dirty_.end());
    for (const TDbObj* obj : dirty_) {
      if (obj->Kind == TObjectKind::Procedure || obj->Kind == TObjectKind::Function) emptied_.insert(obj);
    }
    while (!work.empty()) {
      const TDbObj* used = work.back();
      work.pop_back();
      for (TDbObj* user : target_uses_.UsersOf(used)) {
        if (user->Kind == TObjectKind::View) {
          if (dirty_.insert(user).second) work.push_back(user);
        } else {
          emptied_.insert(user);
        }
      }
    }
  }

  // Columns, checks and computed indices keep what they call, and nothing
  // here lets go of them: a routine one of them calls can neither go nor
  // take another signature.
  void FindHeldRoutines() {
    std::unordered_map<std::string, const TDbObj*> changing;  // by name
    for (const TDbObj* obj : dirty_) {
      if (obj->Kind == TObjectKind::Procedure || obj->Kind == TObjectKind::Function) changing[obj->Name()] = obj;
    }
    if (changing.empty()) return;
    const auto check = [&](const std::string& user, std::string_view text) {
      std::unordered_set<const TDbObj*> named;
      ForEachName(text, [&](const std::string& name) {
        const auto it = changing.find(name);
        if (it == changing.end() || !named.insert(it->second).second) return;
        const TDbObj& routine = *it->second;
        Problem((routine.Kind == TObjectKind::Function ? "function " : "procedure ") + routine.Name(),
                "goes or changes its parameters, but " + user + " uses it, which the comparison cannot let go of");
      });
    };
    for (const auto& [key, table] : target_.Tables().Items()) {
      for (const auto& field : table->Fields) {
        check(table->Name() + "." + field->Name(), field->Source + "\n" + field->DefaultText);
      }
    }
    for (const auto& [key, constraint] : target_.Constraints().Items()) check(constraint->Name(), constraint->Source);
    for (const auto& [key, domain] : target_.Domains().Items()) {
      check("domain " + domain->Name(), domain->BaseField().CheckText);
    }
    for (const auto& [key, index] : target_.Indices().Items()) check(index->Name(), index->Source);
  }

  // -- emitting -----------------------------------------------------------

  void Emit(const std::string& text, TStatementKind kind, const TDbObj& obj, TStatementOperation operation,
            const std::string& parent = {}) {
    sink_.AddStatement(text, kind, obj.Name(), ObjTypeOfKind(obj.Kind), operation, parent, ";");
  }
  void Ddl(const std::string& text, const TDbObj& obj, TStatementOperation operation, const std::string& parent = {}) {
    Emit(text, TStatementKind::DDL, obj, operation, parent);
  }
  // Routines' and packages' texts hold ";" of their own.
  void Psql(const std::string& text, const TDbObj& obj, TStatementOperation operation) {
    Emit(text, TStatementKind::ProcedureBody, obj, operation);
  }

  void Revoke() {
    for (const auto& [key, grant] : target_.Grants().Items()) {
      if (source_.Grants().Find(key) == nullptr) Ddl(grant->GetDropDDL(), *grant, TStatementOperation::Drop);
    }
  }

  // Routines and triggers that use what changes are emptied, and packages
  // that do lose their bodies (as do those that keep no body); triggers that
  // go, whose firing changes or whose view is dropped are dropped.
  void LetGo() {
    ForEachRoutine(target_, [&](const TPrcData& routine) {
      if (emptied_.count(&routine)) Psql(routine.GetEmptyDDL(), routine, TStatementOperation::EmptyBody);
    });
    for (const auto& [key, package] : target_.Packages().Items()) {
      const TPkgData* now = source_.FindPackage(key);
      if (now == nullptr || package->BodySource.empty()) continue;
      if (emptied_.count(package.get()) || now->BodySource.empty()) {
        Psql(package->GetDropBodyDDL(), *package, TStatementOperation::EmptyBody);
      }
    }
    for (const auto& [key, trigger] : target_.Triggers().Items()) {
      const TTrgData* now = source_.FindTrigger(key);
      const TDbObj* table = trigger->TableObject();
      const bool view_goes = table != nullptr && table->Kind == TObjectKind::View && dirty_.count(table) > 0;
      if (now == nullptr || !SameTriggerHeader(*trigger, *now) || view_goes) {
        // A trigger goes with its table.
        if (!TableGoes(trigger->TableName())) Ddl(trigger->GetDropDDL(), *trigger, TStatementOperation::Drop);
        recreated_.insert(trigger->Name());
      } else if (emptied_.count(trigger.get())) {
        Emit(trigger->GetEmptyDDL(), TStatementKind::TriggerBody, *trigger, TStatementOperation::EmptyBody);
      }
    }
  }

  // Users before what they use, so each view goes while nothing needs it.
  void DropViews() {
    ObjectSet done;
    const std::function<void(const TViwData&)> drop = [&](const TViwData& view) {
      if (!done.insert(&view).second) return;
      for (TDbObj* user : target_uses_.UsersOf(&view)) {
        if (user->Kind == TObjectKind::View && dirty_.count(user)) drop(static_cast<const TViwData&>(*user));
      }
      Ddl(view.GetDropDDL(), view, TStatementOperation::Drop);
      recreated_.insert(view.Name());
    };
    for (const auto& [key, view] : target_.Views().Items()) {
      if (dirty_.count(view.get())) drop(*view);
    }
  }

  bool ConstraintKept(const TCtrData& constraint) const {
    const TCtrData* now = source_.FindConstraint(constraint.GetKey());
    if (now == nullptr || !SameDefinition(now->GetCreateDDL(), constraint.GetCreateDDL())) return false;
    return !ColumnsChange(constraint.TableName(), constraint.Columns) &&
           !UsesDroppedColumn(constraint.TableName(), constraint.Source);
  }

  // Whether a column of `table` must be dropped to become `new_field` (null:
  // the column goes).
  static bool DropsColumn(const TFldData& field, const TFldData* new_field) {
    if (new_field != nullptr && SameColumn(*new_field, field)) return false;
    return new_field == nullptr ||
           !(WidensInPlace(field, *new_field) || (!field.Source.empty() && !new_field->Source.empty()));
  }

  // The columns the comparison drops, by table: those that go, those whose
  // change cannot be made in place, and the computed columns that use any of
  // them, since the server keeps a column while anything uses it.
  void FindDroppedColumns() {
    for (const auto& [key, table] : target_.Tables().Items()) {
      const TTblData* now = source_.FindTable(key);
      if (now == nullptr) continue;
      std::unordered_set<std::string> names;
      for (const auto& field : table->Fields) {
        const TFldData* new_field = now->Fields.Find(field->Name());
        if (!FirstOfName(table->Fields, *field) || !DropsColumn(*field, new_field)) continue;
        names.insert(field->Name());
        if (field->Source.empty()) LosesValues(*table, *field, new_field);
      }
      for (bool grew = !names.empty(); grew;) {
        grew = false;
        for (const auto& field : table->Fields) {
          if (field->Source.empty() || names.count(field->Name()) || !Mentions(field->Source, names)) continue;
          names.insert(field->Name());
          grew = true;
        }
      }
      if (!names.empty()) dropped_columns_.emplace(table->Name(), std::move(names));
    }
  }

  // A stored column that is dropped (and perhaps added again) loses its
  // values: only with AllowDrop, and then a live database is asked whether
  // there are any.
  void LosesValues(const TTblData& table, const TFldData& field, const TFldData* new_field) {
    const std::string name = table.Name() + "." + field.Name();
    if (new_field == nullptr) {
      if (!options_.AllowDrop) Problem(name, "the new schema has no such column; dropping it loses its values");
    } else if (!options_.AllowDrop) {
      Problem(name, "cannot change from " + field.GetTypeText() + " to " + new_field->GetTypeText() +
                        " in place; dropping and adding it again loses its values");
    } else {
      result_.RowChecks.push_back(ValuesCheck(table, field, new_field->GetTypeText()));
    }
  }

  static bool Mentions(std::string_view text, const std::unordered_set<std::string>& names) {
    bool found = false;
    ForEachName(text, [&](const std::string& name) { found = found || names.count(name) > 0; });
    return found;
  }

  // Whether an expression on `table` (a check, a computed index) uses a
  // column the comparison drops.
  bool UsesDroppedColumn(const std::string& table, std::string_view expression) const {
    const auto it = dropped_columns_.find(table);
    return it != dropped_columns_.end() && !expression.empty() && Mentions(expression, it->second);
  }

  // Whether a column of `table` among `columns` is dropped or changes.
  bool ColumnsChange(const std::string& table_name, const TFieldList& columns) const {
    const TTblData* was = target_.FindTable(table_name);
    const TTblData* now = source_.FindTable(table_name);
    if (was == nullptr || now == nullptr) return was != now;
    for (const auto& column : columns) {
      const TFldData* old_field = was->Fields.Find(column->Name());
      const TFldData* new_field = now->Fields.Find(column->Name());
      if (old_field == nullptr || new_field == nullptr) {
        if (old_field != new_field) return true;
      } else if (TypeOnly(*old_field) != TypeOnly(*new_field)) {
        return true;
      }
    }
    return false;
  }

  // The keys and indices that go or must be made again, and (for a live
  // database) what new keys need of the rows.
  void FindDroppedKeys() {
    for (const auto& [key, constraint] : target_.Constraints().Items()) {
      if (!ConstraintKept(*constraint)) dropped_constraints_.insert(constraint.get());
    }
    // Foreign keys go with the keys they reference.
    for (const auto& [key, constraint] : target_.Constraints().Items()) {
      if (constraint->ConstraintType() != TConstraintType::ForeignKey) continue;
      if (const TCtrData* key_of = target_.FindPrimaryKey(constraint->RefTableName());
          key_of != nullptr && dropped_constraints_.count(key_of)) {
        dropped_constraints_.insert(constraint.get());
      }
    }
    for (const auto& [key, index] : target_.Indices().Items()) {
      const TIdxData* now = source_.FindIndex(key);
      if (now == nullptr || !SameDefinition(now->GetCreateDDL(), index->GetCreateDDL()) ||
          ColumnsChange(index->TableName, index->Columns) || UsesDroppedColumn(index->TableName, index->Source)) {
        dropped_indices_.insert(index.get());
      }
    }
  }

  // What the rows of a live old database must allow: NOT NULL columns added
  // without a default, columns made NOT NULL, and new unique keys.
  void FindRowChecks() {
    FindDroppedKeys();
    for (const auto& [key, table] : source_.Tables().Items()) {
      const TTblData* was = target_.FindTable(key);
      if (was == nullptr) continue;
      for (const auto& field : table->Fields) {
        if (!field->Source.empty() || !FirstOfName(table->Fields, *field)) continue;
        const TFldData* old_field = was->Fields.Find(field->Name());
        const bool added = old_field == nullptr || Readded(*was, *old_field);
        if (added && !Nullable(*field) && DefaultOf(*field).empty()) {
          result_.RowChecks.push_back(RowsExistCheck(*was, *field));
        } else if (!added && Nullable(*old_field) && !Nullable(*field)) {
          result_.RowChecks.push_back(NullsCheck(*was, *field));
        }
      }
    }
    for (const auto& [key, constraint] : source_.Constraints().Items()) {
      const TConstraintType type = constraint->ConstraintType();
      if (type != TConstraintType::PrimaryKey && type != TConstraintType::Unique) continue;
      const TCtrData* was = target_.FindConstraint(key);
      if (was != nullptr && !dropped_constraints_.count(was)) continue;
      CheckUnique(constraint->TableName(), *constraint, constraint->Columns);
    }
    for (const auto& [key, index] : source_.Indices().Items()) {
      const TIdxData* was = target_.FindIndex(key);
      if (!index->Unique || !index->Source.empty() || (was != nullptr && !dropped_indices_.count(was))) continue;
      CheckUnique(index->TableName, *index, index->Columns);
    }
  }

  void CheckUnique(const std::string& table_name, const TDbObj& key, const TFieldList& columns) {
    const TTblData* was = target_.FindTable(table_name);
    if (was == nullptr || columns.empty()) return;
    std::vector<std::string> names;
    for (const auto& column : columns) {
      const TFldData* old_field = was->Fields.Find(column->Name());
      // A column added now holds nothing yet that could repeat.
      if (old_field == nullptr || Readded(*was, *old_field)) return;
      names.push_back(column->Name());
    }
    result_.RowChecks.push_back(DuplicatesCheck(*was, key, names));
  }

  bool Readded(const TTblData& table, const TFldData& field) const {
    const auto dropped = dropped_columns_.find(table.Name());
    return dropped != dropped_columns_.end() && dropped->second.count(field.Name()) > 0;
  }

  const TDmnData* DomainOf(const TFldData& field) const {
    if (field.DataType != TDataType::Domain) return nullptr;
    const TObjs& objs = field.Objs() == &target_ ? target_ : source_;
    return objs.FindDomain(field.DomainName);
  }
  bool Nullable(const TFldData& field) const {
    const TDmnData* domain = DomainOf(field);
    return field.Nullable && (domain == nullptr || domain->BaseField().Nullable);
  }
  std::string DefaultOf(const TFldData& field) const {
    const TDmnData* domain = DomainOf(field);
    return !field.DefaultText.empty() || domain == nullptr ? field.DefaultText : domain->BaseField().DefaultText;
  }

  // Keys, indices, procedures and computed columns that go or must be made
  // again; stored columns go after the table's new columns are added.
  void DropRemoved() {
    for (const TConstraintType type : kConstraintDropOrder) {
      for (const auto& [key, constraint] : target_.Constraints().Items()) {
        if (constraint->ConstraintType() != type || !dropped_constraints_.count(constraint.get())) continue;
        if (TableGoes(constraint->TableName())) continue;
        Ddl(constraint->GetDropDDL(), *constraint, TStatementOperation::Drop);
      }
    }
    for (const auto& [key, index] : target_.Indices().Items()) {
      if (dropped_indices_.count(index.get()) && !TableGoes(index->TableName)) {
        Ddl(index->GetDropDDL(), *index, TStatementOperation::Drop);
      }
    }
    // Packages first: a package's body may call the others, whose users
    // are all emptied by now.
    for (const auto& [key, package] : target_.Packages().Items()) {
      if (source_.FindPackage(key) == nullptr) Psql(package->GetDropDDL(), *package, TStatementOperation::Drop);
    }
    ForEachRoutine(target_, [&](const TPrcData& routine) {
      if (FindRoutine(source_, routine) == nullptr) Ddl(routine.GetDropDDL(), routine, TStatementOperation::Drop);
    });
    // Computed columns, each before those of other tables it reads: the
    // server keeps a column while anything uses it.
    std::vector<const TFldData*> computed;
    for (const auto& [key, table] : target_.Tables().Items()) {
      const std::vector<const TFldData*> columns = DroppedColumns(*table, true);
      computed.insert(computed.end(), columns.begin(), columns.end());
    }
    const std::vector<const TFldData*> ordered = AfterWhatTheyRead(std::move(computed));
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) DropColumn(**it);
    for (const auto& [key, udf] : target_.UDFs().Items()) {
      if (dirty_.count(udf.get()) && source_.FindUDF(key) != nullptr) Ddl(udf->GetDropDDL(), *udf, TStatementOperation::Drop);
    }
  }

  // What the new schema no longer has, once nothing uses it.
  void DropLeftovers() {
    if (options_.AllowDrop) {
      for (const auto& [key, table] : target_.Tables().Items()) {
        if (source_.FindTable(key) == nullptr) Ddl(table->GetDropDDL(), *table, TStatementOperation::Drop);
      }
    }
    DropUnlessKept(target_.Exceptions(), &TObjs::FindException);
    DropUnlessKept(target_.Generators(), &TObjs::FindGenerator);
    DropUnlessKept(target_.UDFs(), &TObjs::FindUDF);
    DropUnlessKept(target_.Domains(), &TObjs::FindDomain);
    for (const auto& [key, role] : target_.Roles().Items()) {
      if (source_.Roles().Find(key) == nullptr) Ddl(role->GetDropDDL(), *role, TStatementOperation::Drop);
    }
  }

  bool TableGoes(const std::string& name) const {
    return options_.AllowDrop && target_.FindTable(name) != nullptr && source_.FindTable(name) == nullptr;
  }

  template <class T, class Find>
  void DropUnlessKept(const TObjList<T>& list, Find find) {
    for (const auto& [key, obj] : list.Items()) {
      if ((source_.*find)(key) == nullptr) Ddl(obj->GetDropDDL(), *obj, TStatementOperation::Drop);
    }
  }

  // The columns of `table` that FindDroppedColumns chose, computed or
  // stored ones, in the table's order. They go later ones first, as a
  // computed column can use only what was there before it.
  std::vector<const TFldData*> DroppedColumns(const TTblData& table, bool computed) const {
    std::vector<const TFldData*> columns;
    const auto dropped = dropped_columns_.find(table.Name());
    if (dropped == dropped_columns_.end()) return columns;
    for (const auto& field : table.Fields) {
      if (field->Source.empty() != computed && FirstOfName(table.Fields, *field) &&
          dropped->second.count(field->Name())) {
        columns.push_back(field.get());
      }
    }
    return columns;
  }

  // Drops a column of a target table; the source's column of its name, if
  // the table has one, is added again.
  void DropColumn(const TFldData& field) {
    const std::string& table = field.OwnerObject->Name();
    Ddl(field.GetDropDDL(), field, TStatementOperation::Drop, table);
    if (const TFldData* new_field = source_.FindTable(table)->Fields.Find(field.Name())) readded_.insert(new_field);
  }

  // -- creating -----------------------------------------------------------

  void Create() {
    for (const std::string& collation : source_.Collations) {
      if (!HasCollation(target_, collation)) sink_.AddStatement(collation, TStatementKind::DDL, {}, TStatementObjType::None, TStatementOperation::Create, {}, ";");
    }
    for (const auto& [key, udf] : source_.UDFs().Items()) {
      const TUdfData* was = target_.FindUDF(key);
      if (was == nullptr || dirty_.count(was)) Ddl(udf->GetCreateDDL(), *udf, TStatementOperation::Create);
    }
    for (const auto& [key, domain] : source_.Domains().Items()) {
      const TDmnData* was = target_.FindDomain(key);
      // A check that calls a routine is added once the routines have their
      // bodies (Restore).
      const bool waits = WaitsForRoutineBodies(*domain);
      if (was == nullptr) {
        Ddl(waits ? domain->GetCreateWithoutCheckDDL() : domain->GetCreateDDL(), *domain,
            TStatementOperation::Create);
        if (waits) checks_calling_routines_.push_back(domain.get());
      } else if (dirty_.count(was)) {
        const std::vector<std::string> alters = DomainAlterDDL(*was, *domain);
        if (alters.empty()) Problem("domain " + domain->Name(), "changes in a way no ALTER DOMAIN expresses");
        for (const std::string& ddl : alters) {
          if (waits && ddl == domain->GetAddCheckDDL()) {
            checks_calling_routines_.push_back(domain.get());
          } else {
            Ddl(ddl, *domain, TStatementOperation::Alter);
          }
        }
      }
    }
    for (const auto& [key, exception] : source_.Exceptions().Items()) {
      const TExcData* was = target_.FindException(key);
      if (was == nullptr) {
        Ddl(exception->GetCreateDDL(), *exception, TStatementOperation::Create);
      } else if (was->Message != exception->Message) {
        Ddl(exception->GetAlterDDL(), *exception, TStatementOperation::Alter);
      }
    }
    for (const auto& [key, generator] : source_.Generators().Items()) {
      const TGnrData* was = target_.FindGenerator(key);
      if (was == nullptr) {
        Ddl(generator->GetCreateDDL(), *generator, TStatementOperation::Create);
      } else if (!SameDefinition(was->GetCreateDDL(), generator->GetCreateDDL())) {
        if (was->StartValue != generator->StartValue) {
          Psql(generator->GetStartDDL(), *generator, TStatementOperation::Alter);
        } else if (was->Increment != generator->Increment) {
          Ddl(generator->GetIncrementDDL(), *generator, TStatementOperation::Alter);
        }
      }
    }
    ChangeTables();
    CreateIndicesAndConstraints(false);
    for (const auto& [key, role] : source_.Roles().Items()) {
      if (target_.Roles().Find(key) == nullptr) Ddl(role->GetCreateDDL(), *role, TStatementOperation::Create);
    }
  }

  // New indices and constraints, and those made again: those that wait for
  // the routines' bodies or the others.
  void CreateIndicesAndConstraints(bool calling_routines) {
    for (const auto& [key, index] : source_.Indices().Items()) {
      if (WaitsForRoutineBodies(*index) != calling_routines) continue;
      const TIdxData* was = target_.FindIndex(key);
      if (was == nullptr || dropped_indices_.count(was))
        Ddl(index->GetCreateDDL(), *index, TStatementOperation::Create);
    }
    for (const TConstraintType type : kConstraintCreationOrder) {
      for (const auto& [key, constraint] : source_.Constraints().Items()) {
        if (constraint->ConstraintType() != type || WaitsForRoutineBodies(*constraint) != calling_routines) continue;
        const TCtrData* was = target_.FindConstraint(key);
        if (was == nullptr || dropped_constraints_.count(was))
          Ddl(constraint->GetCreateDDL(), *constraint, TStatementOperation::Create);
      }
    }
  }

  // New tables, and the columns of those that change, but for the computed
  // columns that read other tables or call routines; then the routines'
  // stubs and the packages' headers (computed_order.h); then those columns,
  // each once the columns it reads are there; then every table's columns are
  // moved to their places.
  void ChangeTables() {
    std::vector<std::pair<const TTblData*, const TTblData*>> tables;  // old (null: a new table) and new
    std::unordered_map<const TTblData*, std::vector<const TFldData*>> appended;  // by new table
    std::vector<const TFldData*> reading_others;
    for (const auto& [key, table] : source_.Tables().Items()) {
      const TTblData* was = target_.FindTable(key);
      tables.emplace_back(was, table.get());
      if (was != nullptr) {
        ChangeColumns(*was, *table, appended[table.get()], reading_others);
        continue;
      }
      Ddl("CREATE " + table->GetTableBody(false), *table, TStatementOperation::Create);
      for (const auto& field : table->Fields) {
        (field->ComputedFromOthers() ? reading_others : appended[table.get()]).push_back(field.get());
      }
    }
    CreateRoutineStubs();
    for (const TFldData* field : AfterWhatTheyRead(std::move(reading_others))) {
      const auto& table = static_cast<const TTblData&>(*field->OwnerObject);
      const TTblData* was = target_.FindTable(table.Name());
      const TFldData* old_field = was == nullptr ? nullptr : was->Fields.Find(field->Name());
      if (old_field != nullptr && !readded_.count(field)) {
        AlterColumn(table, *old_field, *field);
        continue;
      }
      Ddl(field->GetCreateText(), *field, TStatementOperation::Create, table.Name());
      appended[&table].push_back(field);
    }
    if (!source_.IBServerOptions.IBCompareOptions.UpdateFieldPosition) return;
    for (const auto& [was, now] : tables) Reorder(was, *now, appended[now]);
  }

  void AlterColumn(const TTblData& now, const TFldData& old_field, const TFldData& field) {
    const std::vector<std::string> alters = ColumnAlterDDL(now, old_field, field);
    if (alters.empty() && old_field.Identity == field.Identity) {
      Problem(now.Name() + "." + field.Name(), "changes in a way no ALTER COLUMN expresses");
    }
    for (const std::string& ddl : alters) Ddl(ddl, field, TStatementOperation::Alter, now.Name());
  }

  // Adds to `appended` the columns added, in the order the server appends
  // them. New stored columns come first, so that the table never runs out of
  // columns, then the stored columns that go are dropped, then those dropped
  // to change are added again, and computed columns last, since they may use
  // any of them; those that read other tables or call routines go to
  // `reading_others`, added or altered.
  void ChangeColumns(const TTblData& was, const TTblData& now, std::vector<const TFldData*>& appended,
                     std::vector<const TFldData*>& reading_others) {
    const auto add = [&](const TFldData& field) {
      if (field.ComputedFromOthers()) {
        reading_others.push_back(&field);
        return;
      }
      Ddl(field.GetCreateText(), field, TStatementOperation::Create, now.Name());
      appended.push_back(&field);
    };
    for (const auto& field : now.Fields) {
      if (field->Source.empty() && FirstOfName(now.Fields, *field) && was.Fields.Find(field->Name()) == nullptr) {
        add(*field);
      }
    }
    const std::vector<const TFldData*> stored = DroppedColumns(was, false);
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) DropColumn(**it);
    for (const bool computed : {false, true}) {
      for (const auto& field : now.Fields) {
        if (field->Source.empty() == computed || !FirstOfName(now.Fields, *field)) continue;
        const TFldData* old_field = was.Fields.Find(field->Name());
        if (readded_.count(field.get()) || (computed && old_field == nullptr)) {
          add(*field);
        } else if (old_field != nullptr && !SameColumn(*old_field, *field)) {
          if (field->ComputedFromOthers()) {
            reading_others.push_back(field.get());
          } else {
            AlterColumn(now, *old_field, *field);
          }
        }
      }
    }
  }

  // The columns that stay keep their places (`was` null: a new table has
  // none) and the added ones come last; each column that then stands
  // elsewhere than in `now` is moved there. The
  // positions are set from first to last, so a move shifts only columns still
  // to be placed: those stand in their current order, and the first of them is
  // the one at the position being set.
  void Reorder(const TTblData* was, const TTblData& now, const std::vector<const TFldData*>& appended) {
    std::vector<const TFldData*> current;
    if (was != nullptr) {
      for (const auto& field : was->Fields) {
        if (!FirstOfName(was->Fields, *field)) continue;
        const TFldData* kept = now.Fields.Find(field->Name());
        if (kept != nullptr && !readded_.count(kept)) current.push_back(kept);
      }
    }
    current.insert(current.end(), appended.begin(), appended.end());
    std::unordered_set<const TFldData*> placed;
    std::size_t next = 0;  // first column of `current` not yet placed
    int position = 0;
    for (const auto& field : now.Fields) {
      if (!FirstOfName(now.Fields, *field)) continue;
      ++position;
      while (next < current.size() && placed.count(current[next])) ++next;
      placed.insert(field.get());
      if (next < current.size() && current[next] == field.get()) continue;
      Ddl(ColumnPositionDDL(now, *field, position), *field, TStatementOperation::Alter, now.Name());
    }
  }

  // -- restoring ----------------------------------------------------------

  // Every routine exists with its final parameters, and every package with
  // its final header, before any column, check, body or view refers to it.
  void CreateRoutineStubs() {
    ForEachRoutine(source_, [&](const TPrcData& routine) {
      const TPrcData* was = FindRoutine(target_, routine);
      if (was == nullptr) {
        Psql(routine.GetStubDDL(), routine, TStatementOperation::CreateEmpty);
      } else if (!SameParameters(*was, routine)) {
        Psql(routine.GetEmptyDDL(), routine, TStatementOperation::EmptyBody);
      }
    });
    for (const auto& [key, package] : source_.Packages().Items()) {
      const TPkgData* was = target_.FindPackage(key);
      if (was == nullptr) {
        Psql(package->GetCreateDDL(), *package, TStatementOperation::Create);
      } else if (!SameHeader(*was, *package)) {
        Psql(package->GetAlterDDL(), *package, TStatementOperation::Alter);
      }
    }
  }

  void Restore() {
    CreateViews();
    ForEachRoutine(source_, [&](const TPrcData& routine) {
      const TPrcData* was = FindRoutine(target_, routine);
      if (was == nullptr || emptied_.count(was) || !SameProcedure(*was, routine)) {
        Psql(routine.GetAlterDDL(), routine,
             was == nullptr ? TStatementOperation::Alter : TStatementOperation::RestoreBody);
      }
    });
    RestorePackageBodies();
    for (const TDmnData* domain : checks_calling_routines_) {
      Ddl(domain->GetAddCheckDDL(), *domain, TStatementOperation::Alter);
    }
    CreateIndicesAndConstraints(true);
    for (const auto& [key, trigger] : source_.Triggers().Items()) {
      const TTrgData* was = target_.FindTrigger(key);
      if (was == nullptr || recreated_.count(trigger->Name())) {
        Emit(trigger->GetCreateDDL(), TStatementKind::TriggerBody, *trigger, TStatementOperation::Create);
      } else if (emptied_.count(was) || !SameBody(*was, *trigger)) {
        Emit(trigger->GetAlterDDL(), TStatementKind::TriggerBody, *trigger, TStatementOperation::RestoreBody);
      }
    }
  }

  // A new header leaves the old body invalid, and a package that let go of
  // what changed has none: each gets its body again, as does one whose body
  // changed.
  void RestorePackageBodies() {
    for (const auto& [key, package] : source_.Packages().Items()) {
      if (package->BodySource.empty()) continue;
      const TPkgData* was = target_.FindPackage(key);
      if (was == nullptr) {
        Psql(package->GetBodyDDL(), *package, TStatementOperation::Create);
      } else if (was->BodySource.empty() || emptied_.count(was) || !SameHeader(*was, *package) ||
                 !SameBody(*was, *package)) {
        Psql(package->GetRecreateBodyDDL(), *package, TStatementOperation::RestoreBody);
      }
    }
  }

  // Views that are new or were dropped, each after the views it uses.
  void CreateViews() {
    ObjectSet done;
    const std::function<void(const TViwData&)> create = [&](const TViwData& view) {
      if (!done.insert(&view).second) return;
      for (const TDbObj* used : source_uses_.UsedBy(&view)) {
        if (used->Kind == TObjectKind::View) create(static_cast<const TViwData&>(*used));
      }
      const TViwData* was = target_.FindView(view.Name());
      if (was == nullptr || dirty_.count(was)) Ddl(view.GetCreateDDL(), view, TStatementOperation::Create);
    };
    for (const auto& [key, view] : source_.Views().Items()) create(*view);
  }

  // New grants, and the grants of objects that were dropped and created again.
  void Grant() {
    for (const auto& [key, grant] : source_.Grants().Items()) {
      if (target_.Grants().Find(key) == nullptr || recreated_.count(grant->ObjectName) ||
          recreated_.count(grant->Grantee)) {
        Ddl(grant->GetCreateDDL(), *grant, TStatementOperation::Create);
      }
    }
  }

  // -- descriptions -------------------------------------------------------

  void DescribeIfChanged(const TDbObj& now, const TDbObj* was, bool recreated) {
    if (now.Description.empty()) return;
    if (was != nullptr && !recreated && was->Description == now.Description) return;
    AddDescription(sink_, now);
  }

  void DescribeFields(const TFieldList& fields, const TFieldList* old_fields) {
    for (const auto& field : fields) {
      if (!FirstOfName(fields, *field)) continue;
      const TFldData* was = old_fields == nullptr ? nullptr : old_fields->Find(field->Name());
      DescribeIfChanged(*field, was, readded_.count(field.get()) > 0);
    }
  }

  template <class T, class Find>
  void DescribeAll(const TObjList<T>& list, Find find) {
    for (const auto& [key, obj] : list.Items()) {
      const T* was = (target_.*find)(key);
      DescribeIfChanged(*obj, was, recreated_.count(obj->Name()) > 0);
      if constexpr (std::is_same_v<T, TTblData> || std::is_same_v<T, TViwData>) {
        DescribeFields(obj->Fields, was == nullptr || recreated_.count(obj->Name()) ? nullptr : &was->Fields);
      }
      if constexpr (std::is_base_of_v<TPrcData, T>) {
        DescribeFields(obj->InputParams, was == nullptr ? nullptr : &was->InputParams);
        DescribeFields(obj->OutputParams, was == nullptr ? nullptr : &was->OutputParams);
      }
    }
  }

  void Describe() {
    DescribeAll(source_.Domains(), &TObjs::FindDomain);
    DescribeAll(source_.Tables(), &TObjs::FindTable);
    DescribeAll(source_.Views(), &TObjs::FindView);
    DescribeAll(source_.Procedures(), &TObjs::FindProcedure);
    DescribeAll(source_.Functions(), &TObjs::FindFunction);
    DescribeAll(source_.Packages(), &TObjs::FindPackage);
    DescribeAll(source_.Triggers(), &TObjs::FindTrigger);
    DescribeAll(source_.Exceptions(), &TObjs::FindException);
    DescribeAll(source_.Generators(), &TObjs::FindGenerator);
    DescribeAll(source_.Indices(), &TObjs::FindIndex);
    DescribeAll(source_.UDFs(), &TObjs::FindUDF);
  }

  const TObjs& source_;
  const TObjs& target_;
  TStatementSink& sink_;
  const TSchemaCompareOptions options_;
  const UsageIndex target_uses_;
  const UsageIndex source_uses_;
  ObjectSet dirty_;    // target objects that go or change so that their users must let go
  ObjectSet emptied_;  // target routines and triggers reduced to their stubs, packages without body
  ObjectSet dropped_constraints_;
  ObjectSet dropped_indices_;
  std::unordered_set<const TFldData*> readded_;  // source columns dropped and added again
  std::unordered_map<std::string, std::unordered_set<std::string>> dropped_columns_;  // by table
  std::unordered_set<std::string> recreated_;    // names of objects dropped and created again
  std::vector<const TDmnData*> checks_calling_routines_;  // source domains whose check waits for the bodies
  TSchemaCompareResult result_;
};

}  // namespace

TSchemaCompareResult CompareModels(const TObjs& source, const TObjs& target, TStatementSink& sink,
                                   const TSchemaCompareOptions& options) {
  return Comparer(source, target, sink, options).Run();
}

}  // namespace vantrel::sqlengine
