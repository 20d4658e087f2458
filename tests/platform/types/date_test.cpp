/*
 * Pins down dates as day numbers and times as hundredths of a second, both plain integers. Day 0
 * is 28 December 1800, so differences count days and the weekday follows from the number modulo 7.
 * Known anchor dates are converted both ways, and the other tests cover leap years, rollover and
 * the limits of a day.
 */
#include "platform/types/date.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kerv {
namespace {

struct CalendarCase {
  int month, day, year;
  Date number;
};

// GoogleTest finds this function by its argument's namespace and uses it to show the case when a
// test fails.
void PrintTo(const CalendarCase& c, std::ostream* os) {
  *os << c.year << "-" << c.month << "-" << c.day;
}

class DayNumbers : public testing::TestWithParam<CalendarCase> {};

TEST_P(DayNumbers, MatchTheCalendar) {
  const CalendarCase& c = GetParam();
  EXPECT_EQ(makeDate(c.month, c.day, c.year), c.number);
  EXPECT_EQ(year(c.number), c.year);
  EXPECT_EQ(month(c.number), c.month);
  EXPECT_EQ(day(c.number), c.day);
}

// The anchors sit around the leap rules: 1900 has no 29 February, 2000 has one. 1 January 1801 is
// four days after day 0, hence 4.
INSTANTIATE_TEST_SUITE_P(Anchors, DayNumbers,
                         testing::Values(CalendarCase{12, 28, 1800, 0}, CalendarCase{1, 1, 1801, 4},
                                         CalendarCase{3, 1, 1900, 36222},
                                         CalendarCase{2, 29, 2000, 72746},
                                         CalendarCase{1, 1, 2026, 82184},
                                         CalendarCase{12, 27, 2026, 82544},
                                         CalendarCase{2, 29, 2024, 81512}));

TEST(Dates, LeapYearsFollowTheGregorianRule) {
  EXPECT_EQ(daysInMonth(2, 2024), 29);
  EXPECT_EQ(daysInMonth(2, 2026), 28);
  EXPECT_EQ(daysInMonth(2, 1900), 28);
  EXPECT_EQ(daysInMonth(2, 2000), 29);
  EXPECT_EQ(makeDate(3, 1, 1900) - makeDate(2, 28, 1900), 1);
  EXPECT_EQ(makeDate(3, 1, 2000) - makeDate(2, 28, 2000), 2);
}

TEST(Dates, OutOfRangeMonthsAndDaysRollOver) {
  EXPECT_EQ(makeDate(13, 1, 2025), makeDate(1, 1, 2026));
  EXPECT_EQ(makeDate(0, 15, 2026), makeDate(12, 15, 2025));
  // Month 0 is December of the year before, so month -11 of 2026 is eleven months earlier still,
  // January 2025.
  EXPECT_EQ(makeDate(-11, 1, 2026), makeDate(1, 1, 2025));
  EXPECT_EQ(makeDate(3, 0, 2024), makeDate(2, 29, 2024));
  EXPECT_EQ(makeDate(1, 32, 2026), makeDate(2, 1, 2026));
  EXPECT_EQ(makeDate(25, 1, 2024), makeDate(1, 1, 2026));
  // A date before the first day number gives 0.
  EXPECT_EQ(makeDate(1, 1, 1700), 0);
}

TEST(Dates, WeekdaysStartOnSunday) {
  EXPECT_EQ(weekday(makeDate(1, 1, 1801)), 4);  // a Thursday
  EXPECT_EQ(weekday(makeDate(12, 27, 2026)), 0);
  EXPECT_EQ(weekday(makeDate(1, 5, 2026)), 1);
}

TEST(Dates, TodayIsARecentDate) { EXPECT_GT(today(), makeDate(1, 1, 2024)); }

TEST(Times, HundredthsSinceMidnightPlusOne) {
  EXPECT_EQ(makeTime(0, 0, 0), 1);
  // A day has 24 * 60 * 60 * 100 = 8640000 hundredths, and its last one gets that number because
  // midnight is 1, not 0.
  EXPECT_EQ(makeTime(23, 59, 59, 99), 8640000);
  const Time t = makeTime(14, 5, 33, 20);
  EXPECT_EQ(hours(t), 14);
  EXPECT_EQ(minutes(t), 5);
  EXPECT_EQ(seconds(t), 33);
  EXPECT_EQ(hundredths(t), 20);
  EXPECT_EQ(hours(0), 0);
  const Time now = clockTime();
  EXPECT_GE(now, 1);
  EXPECT_LE(now, 8640000);
}

}  // namespace
}  // namespace kerv
