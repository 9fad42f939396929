/*
 * Checks the DDL text of a single column, from its type through its default, NOT NULL, check,
 * character set and collation clauses. Most cases are a small function that fills a field, which
 * ColumnText puts into a table of the given model before asking for the text. What is written also
 * depends on that model: its dialect, its database character set, whether character sets are
 * compared, and the domains filed in it. Each test therefore sets up the model first, and the
 * table-driven ones build a new one for every case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// The label only names the case in a failure message, and ColumnText reads neither it nor the
// expected text, so callers that compare for themselves leave both empty.
struct FieldCase {
  const char* label;
  std::function<void(TFldData&)> set;
  const char* text;
};

// A column of table T in a dialect-3 model; `set` fills it.
std::string ColumnText(TObjs& objs, const FieldCase& c) {
  // Local to the call: the text is returned as a string of its own, so nothing refers to the table
  // or its column afterwards.
  TTblData table(&objs);
  table.SetName("T");
  auto field = std::make_unique<TFldData>(&objs);
  field->SetName("C");
  // Runs before AddField moves the field into the table, so the column is complete when its text
  // is asked for.
  c.set(*field);
  return table.AddField(std::move(field))->GetCreateDDL();
}

// Parts that only repeat a default are left out: CHAR of length 1 has no length, NUMERIC(15) no
// scale of 0, and a blob neither sub-type 0 nor a segment size of 80. VARCHAR keeps its length
// even at 1.
TEST(FieldTexts, TypeTexts) {
  const FieldCase cases[] = {
      {"char of 1", [](TFldData& f) { f.DataType = TDataType::Char, f.Length = 1; }, "C CHAR"},
      {"char of 10", [](TFldData& f) { f.DataType = TDataType::Char, f.Length = 10; }, "C CHAR(10)"},
      {"varchar of 1", [](TFldData& f) { f.DataType = TDataType::Varchar, f.Length = 1; }, "C VARCHAR(1)"},
      {"cstring without length", [](TFldData& f) { f.DataType = TDataType::CString; }, "C CSTRING"},
      {"numeric(15)", [](TFldData& f) { f.DataType = TDataType::Numeric, f.Precision = 15, f.Scale = 0; },
       "C NUMERIC(15)"},
      {"numeric(15,2)", [](TFldData& f) { f.DataType = TDataType::Numeric, f.Precision = 15, f.Scale = 2; },
       "C NUMERIC(15,2)"},
      {"decimal without precision", [](TFldData& f) { f.DataType = TDataType::Decimal; }, "C DECIMAL"},
      {"blob of sub-type 0, segment 80", [](TFldData& f) { f.DataType = TDataType::Blob, f.SegmentSize = 80; },
       "C BLOB"},
      {"blob of sub-type 1", [](TFldData& f) { f.DataType = TDataType::Blob, f.SubType = 1, f.SegmentSize = 80; },
       "C BLOB SUB_TYPE 1"},
      {"blob with its own segment",
       [](TFldData& f) { f.DataType = TDataType::Blob, f.SubType = 1, f.SegmentSize = 4096; },
       "C BLOB SUB_TYPE 1 SEGMENT SIZE 4096"},
      {"timestamp in dialect 3", [](TFldData& f) { f.DataType = TDataType::Timestamp; }, "C TIMESTAMP"},
      {"double", [](TFldData& f) { f.DataType = TDataType::DoublePrecision; }, "C DOUBLE PRECISION"},
      {"domain", [](TFldData& f) { f.DataType = TDataType::Domain, f.DomainName = "D_MONEY"; }, "C D_MONEY"},
      {"type of a domain needing quotes",
       [](TFldData& f) { f.DataType = TDataType::Domain, f.DomainName = "d_money", f.TypeOf = true; },
       "C TYPE OF \"d_money\""},
      {"computed", [](TFldData& f) { f.Source = "(A + B)"; }, "C COMPUTED BY (A + B)"},
      {"array after the precision",
       [](TFldData& f) {
         // Each pair is a lower and an upper bound, so {1, 10} and {0, 5} become [1:10, 0:5],
         // placed after the precision and scale.
         f.DataType = TDataType::Numeric, f.Precision = 9, f.Scale = 2;
         f.ArrayBounds = {{1, 10}, {0, 5}};
       },
       "C NUMERIC(9,2) [1:10, 0:5]"},
  };
  for (const auto& c : cases) {
    TObjs objs;
    // The timestamp case depends on this: in dialect 1 the same type is written as DATE.
    objs.IBServerOptions.SQLDialect = 3;
    EXPECT_EQ(ColumnText(objs, c), c.text) << c.label;
  }
}

// DATE in dialect 1 holds both a date and a time of day, and that dialect has no separate TIME or
// TIMESTAMP type.
TEST(FieldTexts, DialectOneWritesTimesAsDate) {
  for (TDataType type : {TDataType::Time, TDataType::Timestamp}) {
    TObjs objs;
    objs.IBServerOptions.SQLDialect = 1;
    EXPECT_EQ(ColumnText(objs, {"", [type](TFldData& f) { f.DataType = type; }, ""}), "C DATE");
  }
}

// A default in double quotes is rewritten as a literal: "it's" loses its outer quotes, its
// apostrophe is doubled, and 'it''s' results. A single double quote is no pair and stays.
// FldCharsetCompare is not switched on here, so a character set appears only along with a
// collation that differs from it: UTF8 with utf8 writes neither, UTF8 with UNICODE writes both.
TEST(FieldTexts, ColumnClauses) {
  const FieldCase cases[] = {
      {"plain default", [](TFldData& f) { f.DataType = TDataType::Integer, f.DefaultText = "0"; },
       "C INTEGER DEFAULT 0"},
      {"default in double quotes becomes a literal",
       [](TFldData& f) { f.DataType = TDataType::Varchar, f.Length = 9, f.DefaultText = "\"it's\""; },
       "C VARCHAR(9) DEFAULT 'it''s'"},
      {"single-quoted default as written",
       [](TFldData& f) { f.DataType = TDataType::Varchar, f.Length = 9, f.DefaultText = "'x'"; },
       "C VARCHAR(9) DEFAULT 'x'"},
      {"a lone double quote stays", [](TFldData& f) { f.DataType = TDataType::Integer, f.DefaultText = "\""; },
       "C INTEGER DEFAULT \""},
      {"a default of its own, though the domain's is the same",
       [](TFldData& f) { f.DataType = TDataType::Domain, f.DomainName = "D", f.DefaultText = "5"; }, "C D DEFAULT 5"},
      {"default other than the domain's",
       [](TFldData& f) { f.DataType = TDataType::Domain, f.DomainName = "D", f.DefaultText = "6"; }, "C D DEFAULT 6"},
      {"TYPE OF writes even the domain's default",
       [](TFldData& f) { f.DataType = TDataType::Domain, f.DomainName = "D", f.DefaultText = "5", f.TypeOf = true; },
       "C TYPE OF D DEFAULT 5"},
      {"not null and check",
       [](TFldData& f) { f.DataType = TDataType::Integer, f.Nullable = false, f.CheckText = "(VALUE > 0)"; },
       "C INTEGER NOT NULL CHECK(VALUE > 0)"},
      {"character set and its default collation only when compared",
       [](TFldData& f) { f.DataType = TDataType::Varchar, f.Length = 5, f.CharSet = "UTF8", f.Collation = "utf8"; },
       "C VARCHAR(5)"},
      {"another collation even when not compared, with its character set",
       [](TFldData& f) { f.DataType = TDataType::Varchar, f.Length = 5, f.CharSet = "UTF8", f.Collation = "UNICODE"; },
       "C VARCHAR(5) CHARACTER SET UTF8 COLLATE UNICODE"},
      {"a collation other than the domain's",
       [](TFldData& f) { f.DataType = TDataType::Domain, f.DomainName = "D_NAME", f.Collation = "PXW_CYRL"; },
       "C D_NAME COLLATE PXW_CYRL"},
      {"the domain's collation named again",
       [](TFldData& f) { f.DataType = TDataType::Domain, f.DomainName = "D_NAME", f.Collation = "win1251_ua"; },
       "C D_NAME"},
  };
  for (const auto& c : cases) {
    TObjs objs;
    // The columns refer to a domain by name only, so both domains are filed in the model, where
    // that name can be found.
    auto domain = std::make_unique<TDmnData>(&objs);
    domain->SetName("D");
    domain->BaseField().DataType = TDataType::Integer;
    // The same value as in two of the cases, which shows that a column's own default is written
    // even when it repeats the domain's.
    domain->BaseField().DefaultText = "5";
    objs.AddObject(std::move(domain));
    auto name = std::make_unique<TDmnData>(&objs);
    name->SetName("D_NAME");
    name->BaseField().DataType = TDataType::Varchar;
    name->BaseField().Length = 30;
    name->BaseField().CharSet = "WIN1251";
    // The case naming win1251_ua matches this in all but letter case and so writes no COLLATE;
    // PXW_CYRL differs and is written.
    name->BaseField().Collation = "WIN1251_UA";
    objs.AddObject(std::move(name));
    EXPECT_EQ(ColumnText(objs, c), c.text) << c.label;
  }
}

// With comparison on, a character set is written when it differs from the database's, so UTF8
// appears and win1251 does not. A collation of another name brings the set back: WIN1251 with
// PXW_CYRL writes both, although WIN1251 is the database's own. A collation named like its
// character set counts as the default and is left out.
TEST(FieldTexts, CharacterSetAndCollationWhenTheModelComparesThem) {
  const struct {
    const char* charset;
    const char* collation;
    const char* db_charset;
    const char* text;
  } cases[] = {
      {"UTF8", "", "WIN1251", "C VARCHAR(5) CHARACTER SET UTF8"},
      {"win1251", "", "WIN1251", "C VARCHAR(5)"},  // the database's own, by any case
      {"WIN1251", "PXW_CYRL", "WIN1251", "C VARCHAR(5) CHARACTER SET WIN1251 COLLATE PXW_CYRL"},
      {"", "PXW_CYRL", "WIN1251", "C VARCHAR(5) COLLATE PXW_CYRL"},
      {"WIN1251", "win1251", "WIN1251", "C VARCHAR(5)"},  // the default collation, named
      {"UTF8", "UTF8", "WIN1251", "C VARCHAR(5) CHARACTER SET UTF8"},
  };
  for (const auto& c : cases) {
    TObjs objs;
    objs.IBServerOptions.IBCompareOptions.FldCharsetCompare = true;
    objs.IBServerOptions.SetDBCharSet(c.db_charset);
    const FieldCase field{"",
                          [&c](TFldData& f) {
                            f.DataType = TDataType::Varchar, f.Length = 5;
                            f.CharSet = c.charset, f.Collation = c.collation;
                          },
                          ""};
    EXPECT_EQ(ColumnText(objs, field), c.text) << c.charset << " " << c.collation;
  }
  // A column on a domain takes the character set from the domain; a collation
  // of its own (of that set) overrides the domain's, as the server keeps it.
  TObjs objs;
  // No domain D is filed in this model, so there is no domain collation to match UNICODE against,
  // and it is written. The UTF8 set on the field stays out even though comparison is on.
  objs.IBServerOptions.IBCompareOptions.FldCharsetCompare = true;
  const FieldCase on_domain{"",
                            [](TFldData& f) {
                              f.DataType = TDataType::Domain, f.DomainName = "D";
                              f.CharSet = "UTF8", f.Collation = "UNICODE";
                            },
                            ""};
  EXPECT_EQ(ColumnText(objs, on_domain), "C D COLLATE UNICODE");
}

// Both statements start from the owning table's name, so the column has to be added to it first.
// Total has lower-case letters and is quoted in the DDL, ORDERS is not, and the display name never
// carries the quotes.
TEST(FieldTexts, AddAndDropTextsOfAColumn) {
  TObjs objs;
  TTblData table(&objs);
  table.SetName("ORDERS");
  auto field = std::make_unique<TFldData>(&objs);
  field->SetName("Total");
  field->DataType = TDataType::Integer;
  TFldData* total = table.AddField(std::move(field));
  EXPECT_EQ(total->GetCreateText(), "ALTER TABLE ORDERS ADD \"Total\" INTEGER");
  EXPECT_EQ(total->GetDropDDL(), "ALTER TABLE ORDERS DROP \"Total\"");
  EXPECT_EQ(total->GetDisplayName(), "Total");
}

}  // namespace
}  // namespace vantrel::sqlengine
