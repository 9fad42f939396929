#include "support/text/database_path.h"
#include "support/text/query_encoding.h"
#include "support/text/text_tokens.h"
#include "support/text/versions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "support/text/text_codec.h"

namespace vantrel {
namespace {

TEST(TextHelpers, PosFromFindsFirstMatchAtOrAfterOffset) {
  struct Case {
    const char* s;
    const char* sub;
    int offset;
    int expected;
  };
  const Case cases[] = {
      {"abcabc", "bc", 1, 2},  {"abcabc", "bc", 3, 5},  {"abcabc", "bc", 6, 0},
      {"abcabc", "BC", 1, 0},  {"abc", "abcd", 1, 0},   {"abc", "c", 3, 3},
      {"abc", "a", 0, 0},      {"abc", "a", 4, 0},      {"", "a", 1, 0},
      {"abc", "", 1, 0},       {"aaa", "aa", 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(PosFrom(c.s, c.sub, c.offset), c.expected) << c.s << " / " << c.sub << " @" << c.offset;
}

TEST(TextHelpers, TokenCountAndFields) {
  EXPECT_EQ(TokenCount("", "."), 0);
  EXPECT_EQ(TokenCount("x", "."), 1);
  EXPECT_EQ(TokenCount("1.2.", "."), 3);
  EXPECT_EQ(TokenCount("a...b", ".."), 3);  // the hits at 2 and 3 overlap

  struct Case {
    const char* s;
    const char* sep;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"a;b;c", ";", 1, "a"}, {"a;b;c", ";", 3, "c"},   {"a;b;c", ";", 4, ""},
      {"a;b;c", ";", 0, ""},  {"a;b;c", ";", -1, ""},   {"1..3", ".", 2, ""},
      {"1..3", ".", 3, "3"},  {"1.2.", ".", 3, ""},     {"", ".", 1, ""},
      {"ab", "", 1, "ab"},    {"a::b::c", "::", 2, "b"}, {"a...b", "..", 2, ""},
      {"a...b", "..", 3, "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetToken(c.s, c.sep, c.n), c.expected) << c.s << " field " << c.n;
}

TEST(TextHelpers, GetTokenRangeKeepsSeparatorsBetweenFields) {
  struct Case {
    const char* s;
    int first;
    int last;
    const char* expected;
  };
  const Case cases[] = {
      {"1.2.3.4", 2, 3, "2.3"}, {"1.2.3.4", 2, 9, "2.3.4"}, {"1.2.3.4", 1, 4, "1.2.3.4"},
      {"1.2.3.4", 4, 4, "4"},   {"1.2.3.4", 5, 9, ""},      {"1.2.3.4", 3, 2, ""},
      {"1", 2, 1, ""},          {"1.", 2, 2, ""},           {"1..3", 2, 3, ".3"},
      {"", 1, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetTokenRange(c.s, ".", c.first, c.last), c.expected) << c.s << " " << c.first << ".." << c.last;
}

TEST(TextHelpers, CompareVersionsReadsFieldsAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"1.0", "1.0.0", 0},        {"1.0", "1.0.0.0", 0},   {"1.2.3.10", "1.2.3.9", 1},
      {"1.10", "1.9", 1},         {"", "0.0.0.1", -1},     {"2.x", "2.0", 0},
      {"1.0.1.0", "1.0.1.0", 0},  {"1.0.0.0", "1.0.1.0", -1}, {" 3", "3", 0},
      {"+3", "3", 0},             {"-1", "0", -1},         {"3 ", "0", 0},
      {"1.2.3.4.5.6", "1.2.3.4.5.7", -1},                  {"1..3", "1.0.3", 0},
      {"99999999999", "0", 0},    {"2147483647", "2147483646", 1},
      {"-2147483648", "-2147483647", -1},                  {"1.", "1", 0},
      {"0.0.0.0.1", "", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(TextHelpers, CompareVersionsHandlesManyFields) {
  std::string a = "1", b = "1";
  for (int i = 0; i < 100000; ++i) {
    a += ".7";
    b += ".7";
  }
  EXPECT_EQ(CompareVersions(a + ".1", b + ".2"), -1);
  EXPECT_EQ(CompareVersions(a + ".0.0", b), 0);
}

// The field-by-field loop over shrinking copies of both texts, written the
// slow and obvious way, as the reference for the one-pass comparison.
int ReferenceCompareVersions(std::string a, std::string b) {
  if (a == b) return 0;
  while (a != b) {
    const auto take = [](std::string& v) {
      const int x = std::atoi(GetToken(v, ".", 1).c_str());
      const bool valid = GetToken(v, ".", 1).find_first_not_of(" +-0123456789") == std::string::npos;
      v = GetTokenRange(v, ".", 2, TokenCount(v, "."));
      return valid ? x : 0;
    };
    const int x = take(a);
    const int y = take(b);
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}

TEST(TextHelpers, CompareVersionsAgreesWithFieldByFieldReference) {
  // Short fields of digits, empties and junk; signs only in front, so atoi
  // and the field reader agree on what a valid field is.
  const char* const pieces[] = {"0", "1", "2", "10", "01", "", "x", "-1", " 3", "+2"};
  std::mt19937 random(20240611);
  const auto make = [&] {
    std::string v;
    for (int n = static_cast<int>(random() % 6); n >= 0; --n) v += std::string(pieces[random() % 10]) + (n ? "." : "");
    return v;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string a = make(), b = make();
    ASSERT_EQ(CompareVersions(a, b), ReferenceCompareVersions(a, b)) << '"' << a << "\" vs \"" << b << '"';
  }
}

TEST(TextHelpers, VersionSortKeyPadsFourFields) {
  struct Case {
    const char* v;
    const char* expected;
  };
  const Case cases[] = {
      {"1.2.30.4", "00001.00002.00030.00004"}, {"", "00000.00000.00000.00000"},
      {"7", "00007.00000.00000.00000"},         {"1.2.3.4.5", "00001.00002.00003.00004"},
      {"-5.x.123456", "-00005.00000.123456.00000"},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionSortKey(c.v), c.expected) << c.v;
  EXPECT_LT(VersionSortKey("1.9"), VersionSortKey("1.10"));
}

TEST(TextHelpers, ParseDatabasePathRecognisesEveryForm) {
  struct Case {
    const char* s;
    bool recognised;
    int kind;
    const char* host;
    const char* file;
  };
  const Case cases[] = {
      {R"(C:\data\sys.fdb)", true, 0, "", R"(C:\data\sys.fdb)"},
      {"sys.fdb", true, 0, "", "sys.fdb"},
      {"/var/lib/firebird/sys.fdb", true, 0, "", "/var/lib/firebird/sys.fdb"},
      {R"(server:C:\data\sys.fdb)", true, 3, "server", R"(C:\data\sys.fdb)"},
      {"127.0.0.1:/srv/db/sys.fdb", true, 3, "127.0.0.1", "/srv/db/sys.fdb"},
      {R"(\\server\C:\data\sys.fdb)", true, 1, "server", R"(C:\data\sys.fdb)"},
      {R"(host@C:\db.fdb)", true, 2, "host", R"(C:\db.fdb)"},
      {R"(\\server)", false, -1, "", ""},
      {"", false, -1, "", ""},
  };
  for (const Case& c : cases) {
    int kind = 99;
    std::string host = "stale", file = "stale";
    EXPECT_EQ(ParseDatabasePath(c.s, kind, host, file), c.recognised) << c.s;
    EXPECT_EQ(kind, c.kind) << c.s;
    EXPECT_EQ(host, c.host) << c.s;
    EXPECT_EQ(file, c.file) << c.s;
  }
}

TEST(TextHelpers, EncodeQueryValueGivesUpperCaseHexOfEveryByte) {
  EXPECT_EQ(EncodeQueryValue(""), "");
  EXPECT_EQ(EncodeQueryValue("abc"), "616263");
  EXPECT_EQ(EncodeQueryValue(std::string("\x00\xff", 2)), "00FF");
  EXPECT_EQ(EncodeQueryValue(Utf8ToAnsi("Жя")), "C6FF");  // one Windows-1251 byte per letter
}

TEST(TextHelpers, TrimDropsBlanksTabsAndLineBreaksAtBothEnds) {
  EXPECT_EQ(Trim(" \t WIN1251 \r\n"), "WIN1251");
  EXPECT_EQ(Trim("a b"), "a b");
  EXPECT_EQ(Trim(" \r\n\t "), "");
  EXPECT_EQ(Trim(""), "");
}

}  // namespace
}  // namespace vantrel
