#include "support/time/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace vantrel {
namespace {

constexpr long long kMillisecondsPerDay = 24LL * 60 * 60 * 1000;
// Days from 1 January 1970 back to day 0 of the serial numbers, 30 December 1899.
constexpr long long kSerialEpochDays = -25569;

// Days since 1 January 1970 of a proleptic Gregorian date. Counting years from
// March puts the leap day at the end of the year, so the month lengths before
// it follow one formula (153 days per 5 months).
long long DaysFromCivil(long long year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long year_of_era = year - era * 400;
  const long long day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The inverse of DaysFromCivil.
void CivilFromDays(long long days, int& year, int& month, int& day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long day_of_era = days - era * 146097;
  const long long year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long month_from_march = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

}  // namespace

bool IsValidDate(int year, int month, int day) {
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const int last = kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  return day <= last;
}

std::optional<DateTime> DateTime::FromDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return DateTime(static_cast<double>(DaysFromCivil(year, month, day) - kSerialEpochDays));
}

DateTime DateTime::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const long long millisecond =
      duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  const long long time_of_day =
      ((local.tm_hour * 60LL + local.tm_min) * 60 + second) * 1000 + millisecond;
  const long long days = DaysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday);
  return DateTime(static_cast<double>(days - kSerialEpochDays) +
                  static_cast<double>(time_of_day) / kMillisecondsPerDay);
}

DateTime DateTime::DateOnly() const { return DateTime(std::trunc(serial_)); }

// Before day 0 the whole days count backwards while the fraction still counts
// forward from midnight, so -1.25 is 29 December 1899, 06:00.
DateTimeParts DateTime::Decode() const {
  const double days = std::trunc(serial_);
  long long time_of_day = std::llround(std::fabs(serial_ - days) * kMillisecondsPerDay);
  if (time_of_day >= kMillisecondsPerDay) time_of_day = kMillisecondsPerDay - 1;
  DateTimeParts parts;
  CivilFromDays(static_cast<long long>(days) + kSerialEpochDays, parts.Year, parts.Month, parts.Day);
  parts.Millisecond = static_cast<int>(time_of_day % 1000);
  parts.Second = static_cast<int>(time_of_day / 1000 % 60);
  parts.Minute = static_cast<int>(time_of_day / 60000 % 60);
  parts.Hour = static_cast<int>(time_of_day / 3600000);
  return parts;
}

}  // namespace vantrel
