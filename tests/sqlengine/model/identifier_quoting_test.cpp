/*
 * Checks when a name has to be quoted and how the quotes are written. NeedsQuoting decides from
 * the characters of the name and the reserved words of a server version, and IsReservedKeyword
 * answers for the parser's keywords alone. QuoteIdent, called on a model object, takes dialect,
 * version and quote style from the object's model and returns the name as it goes into a script.
 */
#include "sqlengine/model/identifier_quoting.h"

#include <gtest/gtest.h>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// The word lists do not simply grow with newer versions. Going from Firebird 1.5 to 2.x, ROWS
// starts to need quotes while BASE_NAME stops needing them, so a version cannot reuse its
// predecessor's list.
TEST(NeedsQuoting, ByCharactersKeywordsAndFurtherWordsOfEachVersion) {
  const struct {
    const char* name;
    TIBSQLServerVersionType version;
    bool quoted;
  } cases[] = {
      {"EMPLOYEE", st_FireBird_2x, false},
      {"Employee", st_FireBird_2x, true},  // lower case
      {"1ST", st_FireBird_2x, true},       // leading digit
      {"MY-TABLE", st_FireBird_2x, true},  // hyphen
      {"_X", st_FireBird_2x, true},        // "_" may not lead
      {"A_1$", st_FireBird_2x, false},     // but may follow, as "$" and digits may
      {"", st_FireBird_2x, false},
      {"ROWS", st_FireBird_2x, true},  // keyword and further word there
      {"ROWS", st_FireBird_15, false},
      {"BASE_NAME", st_FireBird_2x, false},  // left the further list in 2.x
      {"BASE_NAME", st_FireBird_15, true},
      {"SELECT", st_InterBase_4x, true},  // a keyword every version reserves
      {"TYPE", st_FireBird_15, true},
      {"TYPE", st_FireBird_2x, false},  // keyword no longer reserved
      {"CACHE", st_FireBird_15, true},
      {"CACHE", st_FireBird_2x, false},
      {"DESCRIBE", st_FireBird_2x, false},  // only InterBase 7.5 reserves it
      {"DESCRIBE", st_InterBase_75, true},
      {"BOOLEAN", st_InterBase_75, true},  // every keyword there
      {"RESTRICT", st_InterBase_4x, false},
      {"RESTRICT", st_InterBase_5x, true},
      {"NULLIF", st_InterBase_7x, true},
      {"NULLIF", st_FireBird_2x, false},
      {"SKIP", st_FireBird_1x, true},
      {"SKIP", st_FireBird_15, false},
      {"LOWER", st_FireBird_2x, true},
      {"LENGTH", st_Yaffil_1x, false},  // Yaffil has no further list
      {"LENGTH", st_InterBase_6x, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NeedsQuoting(c.name, c.version), c.quoted) << c.name << " version " << c.version;
  }
}

TEST(NeedsQuoting, KeywordFilterFollowsTheParsersVersionTable) {
  EXPECT_TRUE(IsReservedKeyword("RECREATE", st_FireBird_1x));
  EXPECT_FALSE(IsReservedKeyword("RECREATE", st_InterBase_6x));
  EXPECT_TRUE(IsReservedKeyword("ADMIN", st_InterBase_5x));
  EXPECT_FALSE(IsReservedKeyword("ADMIN", st_InterBase_4x));
  EXPECT_TRUE(IsReservedKeyword("USING", st_FireBird_2x));
  EXPECT_FALSE(IsReservedKeyword("USING", st_FireBird_15));
  // A further reserved word is no keyword of the parser.
  EXPECT_FALSE(IsReservedKeyword("BASE_NAME", st_InterBase_4x));
  // The lookup expects upper case. NeedsQuoting is not affected, since lower-case letters already
  // call for quotes.
  EXPECT_FALSE(IsReservedKeyword("select", st_FireBird_2x));
  // Firebird 3 reads the sort words as names; scripts quote them all the same.
  for (const char* word : {"ASC", "ASCENDING", "DESC", "DESCENDING"}) {
    EXPECT_TRUE(IsReservedKeyword(word, st_FireBird_2x)) << word;
    EXPECT_FALSE(IsReservedKeyword(word, st_FireBird_3x)) << word;
    // Here the two functions part: the word is no keyword for this version but is quoted
    // nonetheless, so NeedsQuoting cannot rest on IsReservedKeyword alone.
    EXPECT_TRUE(NeedsQuoting(word, st_FireBird_3x)) << word;
  }
}

// Outside dialect 3 even SELECT and a name with a space stay bare, because dialect 1 reads double
// quotes as string delimiters. A quote inside a name is doubled, so the three characters A"B
// become "A""B".
TEST(QuoteIdent, QuotesOnlyInDialectThreeAndOnlyWithAModel) {
  const struct {
    int dialect;
    TIBSQLServerVersionType version;
    const char* name;
    const char* written;
  } cases[] = {
      {3, st_FireBird_2x, "EMPLOYEE", "EMPLOYEE"},
      {3, st_FireBird_2x, "Employee", "\"Employee\""},
      {3, st_FireBird_2x, "ROWS", "\"ROWS\""},
      {3, st_FireBird_15, "BASE_NAME", "\"BASE_NAME\""},
      {3, st_FireBird_2x, "BASE_NAME", "BASE_NAME"},
      {3, st_FireBird_2x, "A\"B", "\"A\"\"B\""},  // as the parser reads it back
      {1, st_FireBird_2x, "Employee", "Employee"},
      {1, st_FireBird_15, "SELECT", "SELECT"},
      {2, st_FireBird_2x, "my table", "my table"},
  };
  for (const auto& c : cases) {
    TObjs objs;
    objs.IBServerOptions.SQLDialect = c.dialect;
    objs.IBServerOptions.SQLServerVersion = c.version;
    const TTblData table(&objs);
    EXPECT_EQ(table.QuoteIdent(c.name), c.written) << c.name << " dialect " << c.dialect;
  }
  // With no model there is no dialect or version to ask, so the name comes back unchanged.
  const TTblData without_model(nullptr);
  EXPECT_EQ(without_model.QuoteIdent("my table"), "my table");
}

// T would stay bare in a Firebird model, but a generic one wraps it in the chosen style even
// though it is a plain upper-case name.
TEST(QuoteIdent, GenericKindUsesTheModelsQuoteStyle) {
  TObjs objs;
  objs.SetModelServerType(TServerType::Generic);
  const TTblData table(&objs);
  const struct {
    TQuoteStyle style;
    const char* written;
  } cases[] = {
      {TQuoteStyle::SingleQuotes, "'T'"}, {TQuoteStyle::DoubleQuotes, "\"T\""}, {TQuoteStyle::Brackets, "[T]"}};
  for (const auto& c : cases) {
    // The style changes after the table was built, so QuoteIdent has to read it from the model at
    // each call.
    objs.QuoteStyle = c.style;
    EXPECT_EQ(table.QuoteIdent("T"), c.written);
  }
}

}  // namespace
}  // namespace vantrel::sqlengine
