/*
 * Checks how a deferred charge is spread over months on two calendars, and how its end date
 * follows from a number of periods. ChargeMonths and ChargeEndDate are tested first on plain
 * dates. DIAS_DFR is then run on a queue whose single input row it completes, adding a row for
 * each further month.
 */
#include "outside/plimo/deferral_days.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kerv::Date;
using kerv::makeDate;
using plimo::ChargeMonth;

struct MonthCase {
  const char* name;
  Date start;
  Date end;
  // 'C' is the commercial calendar, where a full month has 30 days; 'J' counts the real days of
  // each month.
  char calendar;
  std::vector<ChargeMonth> months;
};

// Takes the day first, as the cases are written; makeDate wants the month first.
Date d(int day, int month, int year) { return makeDate(month, day, year); }

// The first month keeps the start date and counts from that day to the month's end, both included:
// from 15 January that is 30 - 15 + 1 = 16 commercial or 31 - 15 + 1 = 17 real days. A start on
// the 31st gives 30 - 31 + 1 = 0. Months in between carry their last day as date, the 30th at most
// on the commercial calendar. The last month counts up to the end's day, but a commercial end on
// the last day of February counts as 30.
TEST(ChargeMonthsTest, CountsTheMonthsOnBothCalendars) {
  const std::vector<MonthCase> cases = {
      {"commercial, 15 Jan to 15 Mar",
       d(15, 1, 2023),
       d(15, 3, 2023),
       'C',
       {{d(15, 1, 2023), 16}, {d(28, 2, 2023), 30}, {d(15, 3, 2023), 15}}},
      {"real, 15 Jan to 15 Mar",
       d(15, 1, 2023),
       d(15, 3, 2023),
       'J',
       {{d(15, 1, 2023), 17}, {d(28, 2, 2023), 28}, {d(15, 3, 2023), 15}}},
      {"real, leap February",
       d(15, 1, 2024),
       d(15, 3, 2024),
       'J',
       {{d(15, 1, 2024), 17}, {d(29, 2, 2024), 29}, {d(15, 3, 2024), 15}}},
      {"commercial, leap February in between",
       d(15, 1, 2024),
       d(15, 3, 2024),
       'C',
       {{d(15, 1, 2024), 16}, {d(29, 2, 2024), 30}, {d(15, 3, 2024), 15}}},
      {"commercial, one month of February",
       d(1, 2, 2023),
       d(28, 2, 2023),
       'C',
       {{d(1, 2, 2023), 30}}},
      {"real, one month of February", d(1, 2, 2023), d(28, 2, 2023), 'J', {{d(1, 2, 2023), 28}}},
      {"commercial, start and end in one month ignore the end's day",
       d(10, 5, 2023),
       d(12, 5, 2023),
       'C',
       {{d(10, 5, 2023), 21}}},
      {"commercial, to the last day of February",
       d(10, 1, 2023),
       d(28, 2, 2023),
       'C',
       {{d(10, 1, 2023), 21}, {d(28, 2, 2023), 30}}},
      {"commercial, ending before the end of February",
       d(10, 1, 2023),
       d(27, 2, 2023),
       'C',
       {{d(10, 1, 2023), 21}, {d(27, 2, 2023), 27}}},
      {"commercial, end on the 31st",
       d(1, 4, 2023),
       d(31, 5, 2023),
       'C',
       {{d(1, 4, 2023), 30}, {d(30, 5, 2023), 30}}},
      {"real, end on the 31st",
       d(1, 4, 2023),
       d(31, 5, 2023),
       'J',
       {{d(1, 4, 2023), 30}, {d(31, 5, 2023), 31}}},
      {"commercial, start on the 1st of a 31-day month",
       d(1, 3, 2023),
       d(10, 4, 2023),
       'C',
       {{d(1, 3, 2023), 30}, {d(10, 4, 2023), 10}}},
      {"real, start on the 1st of a 31-day month",
       d(1, 3, 2023),
       d(10, 4, 2023),
       'J',
       {{d(1, 3, 2023), 31}, {d(10, 4, 2023), 10}}},
      {"commercial, start on the 31st counts no days",
       d(31, 1, 2023),
       d(15, 2, 2023),
       'C',
       {{d(31, 1, 2023), 0}, {d(15, 2, 2023), 15}}},
      {"commercial, start on the 31st ending in its month",
       d(31, 1, 2023),
       d(31, 1, 2023),
       'C',
       {{d(31, 1, 2023), 0}}},
      {"commercial, start on 15 February",
       d(15, 2, 2023),
       d(14, 3, 2023),
       'C',
       {{d(15, 2, 2023), 16}, {d(14, 3, 2023), 14}}},
      {"commercial, over the turn of the year",
       d(20, 11, 2023),
       d(19, 2, 2024),
       'C',
       {{d(20, 11, 2023), 11}, {d(30, 12, 2023), 30}, {d(30, 1, 2024), 30}, {d(19, 2, 2024), 19}}},
      {"end before the start", d(15, 3, 2023), d(14, 3, 2023), 'C', {}},
      {"no end date", d(15, 3, 2023), 0, 'C', {}},
  };
  for (const MonthCase& c : cases) {
    const std::vector<ChargeMonth> months = plimo::ChargeMonths(c.start, c.end, c.calendar);
    // The sizes must agree before the loop indexes both lists; a mismatch ends the whole test, not
    // just this case.
    ASSERT_EQ(months.size(), c.months.size()) << c.name;
    for (std::size_t i = 0; i < months.size(); ++i) {
      EXPECT_EQ(months[i].date, c.months[i].date) << c.name << ", month " << i + 1;
      EXPECT_EQ(months[i].days, c.months[i].days) << c.name << ", month " << i + 1;
    }
  }
}

// The start moves on by whole months and then back one day: 15 January plus 3 is 15 April, so the
// end is 14 April. When the target month lacks that day, its last day is the end and nothing is
// taken off: 30 January 2024 gives 29 February, while 29 January 2024 finds its day and gives 28
// February. Without a start date or a positive number of periods the answer is 0.
TEST(ChargeEndDateTest, EndsTheDayBeforeTheSameDayPeriodsLater) {
  struct Case {
    Date start;
    int periods;
    Date end;
  };
  for (const Case& c : {
           Case{d(15, 1, 2023), 3, d(14, 4, 2023)},
           Case{d(1, 1, 2023), 12, d(31, 12, 2023)},
           Case{d(1, 3, 2023), 1, d(31, 3, 2023)},
           Case{d(15, 11, 2023), 3, d(14, 2, 2024)},
           Case{d(31, 1, 2023), 1, d(28, 2, 2023)},  // no 31 February: its last day
           Case{d(30, 1, 2024), 1, d(29, 2, 2024)},
           Case{d(29, 1, 2024), 1, d(28, 2, 2024)},
           Case{d(31, 3, 2023), 1, d(30, 4, 2023)},
           Case{d(15, 1, 2023), 0, 0},
           Case{d(15, 1, 2023), -2, 0},
           Case{0, 3, 0},
       }) {
    EXPECT_EQ(plimo::ChargeEndDate(c.start, c.periods), c.end) << c.start << " + " << c.periods;
  }
}

// With no end date given, three periods from 15 January end on 14 April. That span touches four
// calendar months, hence four rows, and their days add up to 16 + 30 + 30 + 14 = 90.
TEST(DiasDfrTest, FillsTheEndDateTheMonthsAndTheTotalDays) {
  plimo::QDIAS_Queue QDIAS;
  QDIAS.clear();
  QDIAS.TIPO_CAL = "C";
  QDIAS.F_INICIAL = d(15, 1, 2023);
  QDIAS.AMORTIZA = 3;
  QDIAS.add();
  plimo::DIAS_DFR(QDIAS);

  ASSERT_EQ(QDIAS.records(), 4u);
  // Rows count from 1. The end date and the total are read from the first row, which is the one
  // the caller added.
  const plimo::QDIAS_Record& first = QDIAS.row(1);
  EXPECT_EQ(first.F_FINAL, d(14, 4, 2023));
  EXPECT_EQ(first.TOTAL_DIAS, 90);  // 30 days a period on the commercial calendar
  const std::vector<ChargeMonth> expected = {
      {d(15, 1, 2023), 16}, {d(28, 2, 2023), 30}, {d(30, 3, 2023), 30}, {d(14, 4, 2023), 14}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(QDIAS.row(i + 1).FECHA, expected[i].date) << "month " << i + 1;
    EXPECT_EQ(QDIAS.row(i + 1).NDIAS, expected[i].days) << "month " << i + 1;
  }
}

// Twelve periods would end on 14 January 2024, so three rows and an end of 15 March show that the
// given date wins. The real days add up to 60.
TEST(DiasDfrTest, KeepsAGivenEndDateAndCountsRealDays) {
  plimo::QDIAS_Queue QDIAS;
  QDIAS.clear();
  QDIAS.TIPO_CAL = "J";
  QDIAS.F_INICIAL = d(15, 1, 2023);
  QDIAS.F_FINAL = d(15, 3, 2023);
  QDIAS.AMORTIZA = 12;  // ignored when the end is given
  QDIAS.add();
  plimo::DIAS_DFR(QDIAS);

  ASSERT_EQ(QDIAS.records(), 3u);
  EXPECT_EQ(QDIAS.row(1).F_FINAL, d(15, 3, 2023));
  EXPECT_EQ(QDIAS.row(1).TOTAL_DIAS, 17 + 28 + 15);
}

// Zero periods give no end date and so no months, yet the caller's row must survive with a total
// of 0 for whoever reads it afterwards.
TEST(DiasDfrTest, AChargeWithoutMonthsKeepsOneRowWithNoDays) {
  plimo::QDIAS_Queue QDIAS;
  QDIAS.clear();
  QDIAS.TIPO_CAL = "C";
  QDIAS.F_INICIAL = d(15, 1, 2023);
  QDIAS.AMORTIZA = 0;
  QDIAS.add();
  plimo::DIAS_DFR(QDIAS);
  ASSERT_EQ(QDIAS.records(), 1u);
  EXPECT_EQ(QDIAS.row(1).F_FINAL, 0);
  EXPECT_EQ(QDIAS.row(1).TOTAL_DIAS, 0);

  plimo::QDIAS_Queue empty;
  // With no input row there is nothing to complete, and none may be added.
  plimo::DIAS_DFR(empty);
  EXPECT_EQ(empty.records(), 0u);
}

}  // namespace
