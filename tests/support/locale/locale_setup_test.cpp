/*
 * Checks that the program's date and number formats come from its own settings and not from the
 * process's locale. SetupLocale installs those settings, and the Format functions read them. Both
 * the settings and the locales are global to the process, so the fixture puts them back after each
 * test.
 */
#include "support/locale/locale_setup.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

#include "support/locale/format_settings.h"
#include "support/locale/message_box_style.h"

namespace vantrel {
namespace {

DateTime Date(int year, int month, int day) { return DateTime::FromDate(year, month, day).value(); }

// Number punctuation as many European machines have it: decimal comma, dots
// between thousands.
class CommaDecimal : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character's value is the group size: "\3" means groups of three digits, not the digit 3.
  std::string do_grouping() const override { return "\3"; }
};

class LocaleSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_cpp_ = std::locale();
    // The returned pointer refers to storage that a later setlocale call may overwrite, so the
    // name is copied into a string.
    saved_c_ = std::setlocale(LC_ALL, nullptr);
  }
  void TearDown() override {
    // Setting a named C++ locale also changes the C library's locale, so the C one has to be
    // restored after it.
    std::locale::global(saved_cpp_);
    std::setlocale(LC_ALL, saved_c_.c_str());
    SetupLocale(false);
  }

 private:
  std::locale saved_cpp_;
  std::string saved_c_;
};

TEST_F(LocaleSetupTest, FixesTheProgramFormatsWhateverWasSetBefore) {
  // Formats as a machine with day.month.year dates and a decimal comma has them.
  UseFormatSettings({.DecimalSeparator = ',', .ThousandSeparator = '.', .DateSeparator = '.',
                     .ShortDateFormat = "d/m/yy"});
  // The "/" in the format stands for the date separator, here a dot, and "yy" keeps two digits of
  // the year.
  EXPECT_EQ(FormatShortDate(Date(2009, 12, 31)), "31.12.09");
  EXPECT_EQ(FormatDecimal(1234.5, 2), "1.234,50");

  SetupLocale(false);
  EXPECT_EQ(AppFormatSettings().DecimalSeparator, '.');
  EXPECT_EQ(AppFormatSettings().ThousandSeparator, ' ');
  EXPECT_EQ(AppFormatSettings().DateSeparator, '/');
  EXPECT_EQ(AppFormatSettings().ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(FormatShortDate(Date(2009, 12, 31)), "31/12/2009");
  // 0.99 of a day is 23:45:36, so the date must be cut off and not rounded up to 4 February.
  EXPECT_EQ(FormatShortDate(DateTime(Date(2010, 2, 3).Serial() + 0.99)), "03/02/2010");

  const MessageBoxStyle& style = AppMessageBoxStyle();
  EXPECT_EQ(style.Language, 10);
  EXPECT_TRUE(style.Borderless);
  EXPECT_TRUE(style.GradientPanel);
  EXPECT_TRUE(style.StyledButtons);
  EXPECT_EQ(style.Scheme, ColorScheme::Desert);
  EXPECT_EQ(style.ErrorScheme, ColorScheme::Rose);
}

// Changing the process's locale afterwards, the C library's and the C++ one,
// leaves the program's formats alone.
TEST_F(LocaleSetupTest, LaterLocaleChangesDoNotReachTheFormats) {
  SetupLocale(false);
  // The new locale owns the facet and deletes it.
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // The first locale that is installed is used; if none is, the C++ locale alone has changed.
  for (const char* name : {"de_DE.UTF-8", "bg_BG.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) break;
  }
  EXPECT_EQ(FormatShortDate(Date(2009, 12, 31)), "31/12/2009");
  EXPECT_EQ(FormatDecimal(1234567.891, 2), "1 234 567.89");
  EXPECT_EQ(FormatNumber(1234567), "1 234 567");
}

TEST_F(LocaleSetupTest, NumbersUseTheSeparators) {
  SetupLocale(false);
  struct Case {
    long long value;
    const char* expected;
  };
  // The smallest value is written as a subtraction because its digits alone do not fit a long
  // long. Its magnitude does not fit either, so plain negation would overflow.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1 000"}, Case{-1234, "-1 234"},
                        Case{123456, "123 456"}, Case{-9223372036854775807LL - 1, "-9 223 372 036 854 775 808"}}) {
    EXPECT_EQ(FormatNumber(c.value), c.expected);
  }
  struct DecimalCase {
    double value;
    int decimals;
    const char* expected;
  };
  // Rounding comes before sign and grouping: -0.001 becomes "0.00" without a minus, and 999.999
  // gains a thousands separator as "1 000.00".
  for (const DecimalCase& c : {DecimalCase{0, 2, "0.00"}, DecimalCase{-0.001, 2, "0.00"},
                               DecimalCase{-1234.5, 1, "-1 234.5"}, DecimalCase{999.999, 2, "1 000.00"},
                               DecimalCase{12.4, 0, "12"}, DecimalCase{1e6, 3, "1 000 000.000"},
                               DecimalCase{NAN, 2, "nan"}}) {
    EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.expected) << c.value;
  }
}

}  // namespace
}  // namespace vantrel
