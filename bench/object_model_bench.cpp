#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "sqlengine/model/objs.h"

namespace {

using namespace vantrel::sqlengine;

// What a parser does for a large schema script: per group of ten objects, a
// domain, a table of four columns (one on the domain) with its primary key
// and an index, a procedure that uses the table's columns and the previous
// procedure, a trigger on the table, a generator, and two grants on the
// table that merge into one. Object names are spread like real ones, so the
// ordered lists see unsorted input.
void FileGroup(TObjs& objs, int group, TPrcData*& previous) {
  const std::string n = std::to_string((group * 7919) % 1000003) + "_" + std::to_string(group);
  auto domain = std::make_unique<TDmnData>(&objs);
  domain->SetName("D_" + n);
  domain->BaseField().DataType = TDataType::Integer;
  TDmnData* dom = static_cast<TDmnData*>(objs.AddObject(std::move(domain)));

  auto table = std::make_unique<TTblData>(&objs);
  table->SetName("T_" + n);
  for (const char* name : {"ID", "NAME", "AMOUNT", "KIND"}) {
    auto field = std::make_unique<TFldData>(&objs);
    field->SetName(name);
    field->DataType = TDataType::Varchar;
    field->Length = 40;
    table->AddField(std::move(field));
  }
  TTblData* tbl = table.get();
  objs.AddObject(std::move(table));
  objs.AddDependency(tbl, dom, "KIND");

  auto pk = std::make_unique<TCtrData>(&objs);
  pk->SetName("PK_" + n);
  pk->SetConstraintType(TConstraintType::PrimaryKey);
  pk->SetTableName(tbl->Name());
  pk->AddColumn("ID");
  objs.AddObject(std::move(pk));
  auto index = std::make_unique<TIdxData>(&objs);
  index->SetName("IX_" + n);
  index->TableName = tbl->Name();
  index->AddColumn("NAME");
  objs.AddObject(std::move(index));

  auto procedure = std::make_unique<TPrcData>(&objs);
  procedure->SetName("P_" + n);
  procedure->Source = "BEGIN SUSPEND; END";
  TPrcData* prc = procedure.get();
  objs.AddObject(std::move(procedure));
  objs.AddDependency(prc, tbl, "ID");
  objs.AddDependency(prc, tbl, "AMOUNT");
  objs.AddDependency(prc, previous);
  previous = prc;

  auto trigger = std::make_unique<TTrgData>(&objs);
  trigger->SetName("TR_" + n);
  trigger->SetTableName(tbl->Name());
  trigger->TriggerType = 1;
  TTrgData* trg = trigger.get();
  objs.AddObject(std::move(trigger));
  objs.AddDependency(trg, tbl);

  auto generator = std::make_unique<TGnrData>(&objs);
  generator->SetName("G_" + n);
  objs.AddObject(std::move(generator));

  for (TGrantPrivilege privilege : {gpSelect, gpUpdate}) {
    auto grant = std::make_unique<TGntData>(&objs);
    grant->Privileges = PrivilegeBit(privilege);
    grant->ObjectName = tbl->Name();
    grant->ObjectType = kGrantOnTable;
    grant->Grantee = "CLERK";
    objs.AddGrant(std::move(grant));
  }
}

// Files range(0) objects (ten per group) and frees the model; time per
// object should stay flat from 10,000 to 100,000 objects.
void BM_FileObjects(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0) / 10);
  for (auto _ : state) {
    TObjs objs;
    TPrcData* previous = nullptr;
    for (int g = 0; g < groups; ++g) FileGroup(objs, g, previous);
    benchmark::DoNotOptimize(objs.FindTable("T_0_0"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileObjects)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Creation texts of every object of a 100,000-object model, as a script
// generator would write them.
void BM_CreateTexts(benchmark::State& state) {
  TObjs objs;
  TPrcData* previous = nullptr;
  for (int g = 0; g < 10000; ++g) FileGroup(objs, g, previous);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& [key, table] : objs.Tables().Items()) bytes += table->GetCreateDDL().size();
    for (const auto& [key, constraint] : objs.Constraints().Items()) {
      bytes += constraint->GetCreateDDL().size();
    }
    for (const auto& [key, grant] : objs.Grants().Items()) bytes += grant->GetCreateDDL().size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_CreateTexts)->Unit(benchmark::kMillisecond);

}  // namespace
