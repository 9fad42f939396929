#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// A small model: table T (columns A, B, D_COL), view V (column A), domain DOM,
// procedure P, a check constraint CK and a second procedure USER_P.
class Dependencies : public ::testing::Test {
 protected:
  Dependencies() {
    auto table = Make<TTblData>("T");
    for (const char* name : {"A", "B", "D_COL"}) {
      auto field = std::make_unique<TFldData>(&objs);
      field->SetName(name);
      table->AddField(std::move(field));
    }
    t = File(std::move(table));
    auto view = Make<TViwData>("V");
    view->AddField("A");
    v = File(std::move(view));
    dom = File(Make<TDmnData>("DOM"));
    p = File(Make<TPrcData>("P"));
    user_p = File(Make<TPrcData>("USER_P"));
    auto check = Make<TCtrData>("CK");
    check->SetConstraintType(TConstraintType::Check);
    ck = File(std::move(check));
  }

  template <class T>
  std::unique_ptr<T> Make(const char* name) {
    auto obj = std::make_unique<T>(&objs);
    obj->SetName(name);
    return obj;
  }

  template <class T>
  T* File(std::unique_ptr<T> obj) {
    return static_cast<T*>(objs.AddObject(std::move(obj)));
  }

  static std::vector<std::string> Names(const TDependList& links) {
    std::vector<std::string> names;
    for (const auto& link : links) names.push_back(link->Name);
    return names;
  }

  TObjs objs;
  TTblData* t = nullptr;
  TViwData* v = nullptr;
  TDmnData* dom = nullptr;
  TPrcData* p = nullptr;
  TPrcData* user_p = nullptr;
  TCtrData* ck = nullptr;
};

TEST_F(Dependencies, AColumnReferenceLinksTheColumnOnceAndEachColumnOnce) {
  objs.AddDependency(user_p, t, "A", 3, 7);
  objs.AddDependency(user_p, t, "A", 9, 1);  // the same column again
  objs.AddDependency(user_p, t, "B");
  objs.AddDependency(user_p, v, "A");
  EXPECT_EQ(Names(user_p->DependsOn()), (std::vector<std::string>{"A", "B", "A"}));
  const TDependObj& first = *user_p->DependsOn()[0];
  EXPECT_EQ(first.Target, t->Fields.Find("A"));
  EXPECT_EQ(first.Kind, TObjectKind::Field);
  EXPECT_EQ(first.Line, 3);
  EXPECT_EQ(first.Column, 7);
  EXPECT_TRUE(first.FieldName.empty());
  // The other end of the pair.
  const TDependList& used_by = t->Fields.Find("A")->UsedBy();
  ASSERT_EQ(used_by.size(), 1u);
  EXPECT_EQ(used_by[0]->Name, "USER_P");
  EXPECT_EQ(used_by[0]->Target, user_p);
  EXPECT_EQ(used_by[0]->Kind, TObjectKind::Procedure);
  EXPECT_TRUE(t->UsedBy().empty());
}

TEST_F(Dependencies, WhatANamedFieldBecomesForEachPairing) {
  // A table's column based on a domain: the table uses the domain as a
  // whole, and the column uses it too.
  objs.AddDependency(t, dom, "D_COL");
  EXPECT_EQ(Names(t->DependsOn()), std::vector<std::string>{"DOM"});
  EXPECT_EQ(Names(t->Fields.Find("D_COL")->DependsOn()), std::vector<std::string>{"DOM"});
  EXPECT_EQ(Names(dom->UsedBy()), (std::vector<std::string>{"T", "D_COL"}));
  // A constraint on a column the table lacks: the whole-object link only.
  objs.AddDependency(t, ck, "NO_SUCH");
  EXPECT_EQ(Names(t->DependsOn()), (std::vector<std::string>{"DOM", "CK"}));
  // A procedure with a name (an output column): the procedure itself.
  objs.AddDependency(user_p, p, "OUT_X");
  EXPECT_EQ(Names(user_p->DependsOn()), std::vector<std::string>{"P"});
  // A table or view without that column, or another pairing: no link.
  objs.AddDependency(user_p, t, "NO_SUCH");
  objs.AddDependency(user_p, v, "B");
  objs.AddDependency(user_p, dom, "X");
  EXPECT_EQ(Names(user_p->DependsOn()), std::vector<std::string>{"P"});
  // Nothing for a missing end.
  objs.AddDependency(nullptr, t);
  objs.AddDependency(user_p, nullptr);
  EXPECT_EQ(user_p->DependsOn().size(), 1u);
}

TEST_F(Dependencies, AWholeObjectLinkIsMadeOnceEvenAmongManyLinks) {
  std::vector<TTblData*> tables;
  for (int i = 0; i < 40; ++i) {
    tables.push_back(File(Make<TTblData>(("X" + std::to_string(i)).c_str())));
  }
  for (int round = 0; round < 2; ++round) {
    for (TTblData* table : tables) objs.AddDependency(user_p, table);
  }
  EXPECT_EQ(user_p->DependsOn().size(), tables.size());
  for (TTblData* table : tables) {
    EXPECT_TRUE(user_p->DependsOnObject(table));
    EXPECT_EQ(table->UsedBy().size(), 1u);
  }
  EXPECT_FALSE(user_p->DependsOnObject(t));
}

TEST_F(Dependencies, FreeingOneObjectTakesItsLinksOutOfTheOthers) {
  auto temporary = Make<TPrcData>("TMP");
  objs.AddDependency(temporary.get(), t, "A");
  objs.AddDependency(temporary.get(), p);
  objs.AddDependency(user_p, temporary.get());
  ASSERT_EQ(p->UsedBy().size(), 1u);
  temporary.reset();
  EXPECT_TRUE(p->UsedBy().empty());
  EXPECT_TRUE(t->Fields.Find("A")->UsedBy().empty());
  EXPECT_TRUE(user_p->DependsOn().empty());
  EXPECT_FALSE(user_p->DependsOnObject(nullptr));
}

TEST(DependObj, DisplayTextIsTheFieldOrTheLinkedObjectsName) {
  TObjs objs;
  TTblData table(&objs);
  table.SetName("T");
  TDependObj link;
  link.Name = "T";
  link.Target = &table;
  EXPECT_EQ(link.GetDisplayName(), "T");
  link.FieldName = "A";
  EXPECT_EQ(link.GetDisplayName(), "T (field: A)");
}

}  // namespace
}  // namespace vantrel::sqlengine
