#pragma once

#include <compare>
#include <optional>

namespace vantrel {

// The parts of a moment, as a calendar and a clock show them.
struct DateTimeParts {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

// A local date and time held as one number: whole days since 30 December 1899
// plus the elapsed part of the day as a fraction. That is the form the update
// records and the catalogue dates have always used, so -1 can keep its meaning
// of "the current moment" where a fallback date is passed (see kCurrentMoment).
// A date with no time of day has no fraction.
class DateTime {
 public:
  constexpr DateTime() = default;
  constexpr explicit DateTime(double serial) : serial_(serial) {}

  // The date at midnight, or nothing when the three do not form a date of the
  // years 1 to 9999.
  static std::optional<DateTime> FromDate(int year, int month, int day);
  // The current local date and time, to the millisecond.
  static DateTime Now();

  constexpr double Serial() const { return serial_; }
  // The same day without its time of day.
  DateTime DateOnly() const;
  DateTimeParts Decode() const;

  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  double serial_ = 0;
};

// Stands for "now" where a fallback date is expected.
inline constexpr DateTime kCurrentMoment{-1.0};

bool IsValidDate(int year, int month, int day);

}  // namespace vantrel
