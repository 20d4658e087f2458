#pragma once
// Dates and times as the platform keeps them.
//   Date: day number; 1801-01-01 is day 4 (day 0 is 1800-12-28); 0 means no date.
//   Time: hundredths of a second since midnight plus one; 0 means no time.
#include <cstdint>

namespace kerv {

using Date = std::int32_t;
using Time = std::int32_t;

// Day number of a calendar date (0 when it falls before day 1). Months and days out of range roll
// over as the platform's DATE(month, day, year) does (month 13 is January of the next year, day 0
// the last of the month before).
Date makeDate(int month, int day, int year);
// Parts of a day number, computed for any day number (day 0 gives 1800-12-28).
int year(Date d);
int month(Date d);
int day(Date d);
// 0 Sunday .. 6 Saturday.
int weekday(Date d);
Date today();

Time makeTime(int hours, int minutes, int seconds, int hundredths = 0);
Time clockTime();
// Parts of a time of day (a time of 0 gives 0 for each).
int hours(Time t);
int minutes(Time t);
int seconds(Time t);
int hundredths(Time t);

// Days of a month (February by the leap years of the proleptic Gregorian calendar).
int daysInMonth(int month, int year);

}  // namespace kerv
