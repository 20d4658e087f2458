/*
 * Turns calendar dates and clock times into single numbers and back. Dates pass through a count of
 * days from 1970-01-01, which kEpochOffset shifts to the platform's numbering: makeDate subtracts
 * it, and civil adds it back for year, month and day. Times are plain arithmetic on hundredths of
 * a second. The functions that read the clock break it down in local time before they call
 * makeDate or makeTime.
 */
#include "platform/types/date.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace kerv {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, any day offset).
constexpr long long daysFromCivil(long long y, int m, int d) {
  // January and February count with the year before, which puts the leap day last and leaves the
  // month offsets below the same in every year.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  long long year;
  int month;
  int day;
};

Civil civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// Day 4 is 1801-01-01.
constexpr long long kEpochOffset = daysFromCivil(1801, 1, 1) - 4;

Civil civil(Date d) { return civilFromDays(static_cast<long long>(d) + kEpochOffset); }

std::tm localTime(std::time_t moment) {
  std::tm tm{};
  localtime_r(&moment, &tm);
  return tm;
}

}  // namespace

Date makeDate(int month, int day, int year) {
  const long long m0 = static_cast<long long>(month) - 1;
  // Division rounded down: month 0 gives m0 = -1, carries -1 year and leaves m = 12, December of
  // the year before.
  const long long yearsCarried = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
  const int m = static_cast<int>(m0 - yearsCarried * 12) + 1;
  const long long n = daysFromCivil(year + yearsCarried, m, 1) + (day - 1) - kEpochOffset;
  return n >= 1 && n <= std::numeric_limits<Date>::max() ? static_cast<Date>(n) : 0;
}

int year(Date d) { return static_cast<int>(civil(d).year); }
int month(Date d) { return civil(d).month; }
int day(Date d) { return civil(d).day; }
// Day 0 was a Sunday; adding 7 lifts the negative remainders of the days before it.
int weekday(Date d) { return ((d % 7) + 7) % 7; }

Date today() {
  const std::tm tm = localTime(std::time(nullptr));
  return makeDate(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

int daysInMonth(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

Time makeTime(int hours, int minutes, int seconds, int hundredths) {
  // Midnight gives 1 and one in the morning 360001. The parts are not checked, so 25 hours go
  // through as they are.
  return hours * 360000 + minutes * 6000 + seconds * 100 + hundredths + 1;
}

Time clockTime() {
  using namespace std::chrono;
  // The seconds and the hundredths of one reading of the clock: read apart, a second that
  // turns between them made the time jump ahead and back, so keys drawn from it repeated.
  const auto now = system_clock::now();
  const std::tm tm = localTime(system_clock::to_time_t(now));
  const auto centis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return makeTime(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(centis));
}

int hours(Time t) { return t > 0 ? (t - 1) / 360000 : 0; }
int minutes(Time t) { return t > 0 ? (t - 1) / 6000 % 60 : 0; }
int seconds(Time t) { return t > 0 ? (t - 1) / 100 % 60 : 0; }
int hundredths(Time t) { return t > 0 ? (t - 1) % 100 : 0; }

}  // namespace kerv
