#include "support/time/date_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/time/compact_date.h"

namespace vantrel {
namespace {

DateTime Date(int year, int month, int day) { return DateTime::FromDate(year, month, day).value(); }

TEST(DateTime, SerialNumbersCountDaysFromTheEndOf1899) {
  struct Case {
    int year, month, day;
    double serial;
  };
  for (const Case& c : {Case{1899, 12, 30, 0}, Case{1900, 1, 1, 2}, Case{2009, 12, 31, 40178},
                        Case{2010, 2, 28, 40237}, Case{1899, 12, 29, -1}, Case{1, 1, 1, -693593},
                        Case{9999, 12, 31, 2958465}}) {
    EXPECT_EQ(Date(c.year, c.month, c.day).Serial(), c.serial) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(DateTime, AcceptsOnlyRealCalendarDates) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  for (const Case& c : {Case{2000, 2, 29, true}, Case{2004, 2, 29, true}, Case{1900, 2, 29, false},
                        Case{2010, 2, 29, false}, Case{2010, 2, 30, false}, Case{2010, 4, 31, false},
                        Case{2010, 12, 31, true}, Case{2010, 13, 1, false}, Case{2010, 0, 1, false},
                        Case{2010, 1, 0, false}, Case{0, 1, 1, false}, Case{10000, 1, 1, false}}) {
    EXPECT_EQ(DateTime::FromDate(c.year, c.month, c.day).has_value(), c.valid)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(DateTime, DecodesEveryDayBackToItsDate) {
  // Four centuries hold every kind of leap year.
  const double last = Date(2400, 12, 31).Serial();
  for (double serial = Date(1600, 1, 1).Serial(); serial <= last; ++serial) {
    const DateTimeParts parts = DateTime(serial).Decode();
    ASSERT_EQ(Date(parts.Year, parts.Month, parts.Day).Serial(), serial);
  }
}

TEST(DateTime, DecodesTheTimeOfDayAndDropsIt) {
  const DateTime moment(40178.75 + 1.5 / 86400);  // 31/12/2009 18:00:01.500
  const DateTimeParts parts = moment.Decode();
  EXPECT_EQ(parts.Year, 2009);
  EXPECT_EQ(parts.Day, 31);
  EXPECT_EQ(parts.Hour, 18);
  EXPECT_EQ(parts.Minute, 0);
  EXPECT_EQ(parts.Second, 1);
  EXPECT_EQ(parts.Millisecond, 500);
  EXPECT_EQ(moment.DateOnly(), Date(2009, 12, 31));
  // Before day 0 the fraction still counts forward from midnight.
  EXPECT_EQ(DateTime(-1.25).Decode().Day, 29);
  EXPECT_EQ(DateTime(-1.25).Decode().Hour, 6);
}

TEST(DateTime, NowIsTheLocalClock) {
  const DateTime before = DateTime::Now();
  const DateTime now = DateTime::Now();
  EXPECT_LE(before, now);
  std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  const DateTimeParts parts = now.Decode();
  // The two readings can straddle a minute at most.
  EXPECT_EQ(parts.Year, local.tm_year + 1900);
  EXPECT_EQ(parts.Month, local.tm_mon + 1);
  EXPECT_EQ(parts.Day, local.tm_mday);
  EXPECT_NEAR(parts.Hour * 60 + parts.Minute, local.tm_hour * 60 + local.tm_min, 1);
}

TEST(ParseCompactDate, ReadsYearMonthDayByPosition) {
  const DateTime fallback = Date(1999, 1, 1);
  struct Case {
    const char* text;
    DateTime expected;
  };
  for (const Case& c : {
           Case{"20100228", Date(2010, 2, 28)},
           Case{"20100228T1200 and more", Date(2010, 2, 28)},  // after the eighth: ignored
           Case{"2010022", Date(2010, 2, 2)},                  // seven: a one-digit day
           Case{"20000229", Date(2000, 2, 29)},
           Case{"20100230", fallback},                         // no such day
           Case{"20101301", fallback},
           Case{"00000101", fallback},
           Case{"2010-02-28", fallback},
           Case{"201002", fallback},                           // no day
           Case{"", fallback},
           Case{"2010 228", fallback},
           Case{"+0100228", fallback},
           Case{"2010022x", fallback},
       }) {
    EXPECT_EQ(ParseCompactDate(c.text, fallback), c.expected) << '"' << c.text << '"';
  }
}

TEST(ParseCompactDate, FallbackMinusOneIsTheCurrentMoment) {
  const DateTime before = DateTime::Now();
  const DateTime parsed = ParseCompactDate("2010-02-28", kCurrentMoment);
  const DateTime after = DateTime::Now();
  EXPECT_LE(before, parsed);
  EXPECT_LE(parsed, after);
  // A readable date is still a date without time of day.
  EXPECT_EQ(ParseCompactDate("20100228", kCurrentMoment), Date(2010, 2, 28));
  // Any other fallback comes back as it is, time of day included.
  EXPECT_EQ(ParseCompactDate("x", DateTime(-1.5)), DateTime(-1.5));
}

}  // namespace
}  // namespace vantrel
