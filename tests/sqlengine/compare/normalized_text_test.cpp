/*
 * Checks two ways of reducing SQL text to a comparable form. NormalizedBody evens out blanks only,
 * while NormalizedDefinition also evens out letter case, comments and needless quotes; neither
 * touches what is inside a string literal.
 */
#include "sqlengine/compare/normalized_text.h"

#include <gtest/gtest.h>

namespace vantrel::sqlengine {
namespace {

// same_body is the stricter expectation: no pair below has it without same_definition.
struct TextPair {
  const char* what;
  const char* a;
  const char* b;
  bool same_body;
  bool same_definition;
};

const TextPair kPairs[] = {
    {"blanks and line breaks", "select a,  b\r\n  from t", "select a, b from t", true, true},
    {"blanks next to operators and brackets", "(value>0)", "( value > 0 )", true, true},
    {"blanks inside a string literal count", "x = 'a  b'", "x = 'a b'", false, false},
    {"letter case outside quotes", "check (value > 0)", "CHECK (VALUE > 0)", false, true},
    {"letter case inside a string literal counts", "default 'x'", "DEFAULT 'X'", false, false},
    {"a quoted name that needs no quotes", "\"ID\" integer", "ID INTEGER", false, true},
    {"a quoted name that needs them", "\"id\" integer", "ID INTEGER", false, false},
    {"a doubled quote inside a name", "\"A\"\"B\"", "\"A\"\"B\"", true, true},
    {"comments outside a body", "a /* the key */ int -- note\n", "A INT", false, true},
    {"comments in a body count", "begin /* x */ end", "begin end", false, true},
    {"two words stay apart", "not null", "notnull", false, false},
};

TEST(NormalizedText, TextsTheServerTakesAlikeCompareEqual) {
  for (const TextPair& pair : kPairs) {
    SCOPED_TRACE(pair.what);
    // Comparing two booleans lets one line demand equality for some pairs and difference for
    // others.
    EXPECT_EQ(NormalizedBody(pair.a) == NormalizedBody(pair.b), pair.same_body);
    EXPECT_EQ(NormalizedDefinition(pair.a) == NormalizedDefinition(pair.b), pair.same_definition);
  }
}

TEST(NormalizedText, AnUnterminatedQuoteEndsTheText) {
  // The open quote is kept at the end, and the text before it is still normalized.
  EXPECT_EQ(NormalizedDefinition("a \""), "A \"");
  EXPECT_EQ(NormalizedBody("x = 'open"), "x='open");
}

}  // namespace
}  // namespace vantrel::sqlengine
