// The schedule of a transaction-based charge: the value rules of its lines, its periods and
// their numbering, and the rule that a line's items add up to its share of the charge.
#include "deferred/charge_schedule.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "outside/zunel/globals.h"

namespace {

namespace deferred = kerv::deferred;

using deferred::BuildSchedule;
using deferred::ChargeSchedule;
using deferred::LineValue;
using deferred::ToTenths;

// Value-initialises the record, so every field not set here starts blank or zero. The line is a
// debit unless the caller changes DB_CR afterwards, as the random test does for its credit line.
zunel::TRFI_Record line(const char* imputation, const char* rule, double value, int item) {
  zunel::TRFI_Record l{};
  l.COMPANIA = "01";
  l.TRANSACCION = "T";
  l.IMPUTACION = imputation;
  l.TP_FACTOR = rule;
  l.VALOR = value;
  l.DB_CR = "DB";
  l.ITEM = static_cast<std::int16_t>(item);
  return l;
}

// Keeps the items' VR_TOTAL beside the schedule in the schedule's own order, so that a test can
// compare all the amounts with a single vector.
struct Built {
  ChargeSchedule schedule;
  std::vector<double> values;
};

// Puts the amount in both V_DIFERIDO and VR_TOTAL and queues one row for the whole span, which
// DIAS_DFR must work on before BuildSchedule reads the queue. The pointers passed on refer to this
// function's own parameter and locals, so they hold only until it returns.
Built build(double amount, int months, std::vector<zunel::TRFI_Record> lines,
            bool byFactors = false, kerv::Date start = kerv::makeDate(1, 1, 2024),
            const char* calendar = "C") {
  zunel::DFR_Record charge{};
  charge.CNSDFR = "0101K1";
  charge.V_DIFERIDO = charge.VR_TOTAL = amount;
  plimo::QDIAS_Queue days;
  days.TIPO_CAL = calendar;
  days.F_INICIAL = start;
  days.AMORTIZA = months;
  days.add();
  plimo::DIAS_DFR(days);
  const std::vector<zunel::TRFP_Record> none;
  Built b;
  b.schedule = BuildSchedule({.charge = &charge,
                              .lines = &lines,
                              .lineProcesses = &none,
                              .days = &days,
                              .byFactors = byFactors});
  for (const auto& s : b.schedule.items) b.values.push_back(s.item.VR_TOTAL);
  return b;
}

// P takes a percentage of the month, or the whole month when its value is 0. V spreads a fixed
// value by days: 1200 * 31 / 360 = 103.33, which gives 103.3 in tenths; with -5 it falls back to
// the month's 250. N takes the month whatever its value, and X repeats the previous amount.
TEST(ChargeScheduleTest, TheValueRulesOfALine) {
  const struct {
    const char* rule;
    double value, month;
    int days, total;
    double previous, expected;
  } cases[] = {
      {"P", 60, 100, 30, 90, 0, 60},     {"p", 40, 100, 30, 90, 0, 40},
      {"P", 0, 100, 30, 90, 0, 100},     {"V", 1200, 0, 30, 360, 0, 100},
      {"V", 1200, 0, 31, 360, 0, 103.3}, {"N", 7, 1234.56, 30, 90, 0, 1234.6},
      {"X", 9, 100, 30, 90, 50, 50},     {"X", 9, 100, 30, 90, 0, 0},
      {"V", -5, 250, 30, 90, 0, 250},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(
        ToTenths(LineValue(line("I", c.rule, c.value, 1), c.month, c.days, c.total, c.previous)),
        c.expected)
        << c.rule << " " << c.value;
  }
}

TEST(ChargeScheduleTest, ALinesItemsAddUpToItsShareTheLastMonthTakingTheRemainder) {
  // A month is 1000 / 3 = 333.33, rounded to 333.3; two of these make 666.6 and leave 333.4 for
  // the last.
  const Built whole = build(1000, 3, {line("GASTO", "N", 0, 1)});
  EXPECT_EQ(whole.values, (std::vector<double>{333.3, 333.3, 333.4}));
  // Values run period by period and, within each, line by line. The 40 % line is owed 400, so its
  // last month is 400 - 2 * 133.3 = 133.4.
  const Built shared = build(1000, 3, {line("GASTO", "P", 60, 1), line("OTRO", "P", 40, 2)});
  EXPECT_EQ(shared.values, (std::vector<double>{200, 133.3, 200, 133.3, 200, 133.4}));
  EXPECT_NEAR(std::accumulate(shared.values.begin(), shared.values.end(), 0.0), 1000, 1e-9);
  // With one month the first item is also the last, so it keeps the cents instead of becoming
  // 1000.1.
  const Built cents = build(1000.05, 1, {line("GASTO", "N", 0, 1)});
  EXPECT_EQ(cents.values, (std::vector<double>{1000.05}));
}

// Random amounts, month counts, calendars and rates: each line adds up to its share, to the
// cent, every month but its last in tenths; the debit lines of 100 % and the credit line each
// add up to the charge's amount.
TEST(ChargeScheduleTest, EveryScheduleAddsUpToItsCharge) {
  // The fixed seed repeats the same draws on every run with the same standard library, so a
  // failing case can be reproduced.
  std::mt19937 random(20310115);
  for (int run = 0; run < 300; ++run) {
    // Drawn as whole cents and then divided, so no amount carries a fraction of a cent.
    const double amount = std::uniform_int_distribution<long>(1, 99999999)(random) / 100.0;
    const int months = std::uniform_int_distribution<int>(1, 25)(random);
    // The range 0.01 to 99.99 keeps both this rate and 100 - rate above zero; a P line of value 0
    // would take the whole month and break the sums below.
    const double rate = std::uniform_int_distribution<int>(1, 9999)(random) / 100.0;
    const kerv::Date start =
        kerv::makeDate(std::uniform_int_distribution<int>(1, 12)(random),
                       std::uniform_int_distribution<int>(1, 28)(random), 2030 + run % 3);
    const char* calendar = run % 2 == 0 ? "C" : "J";
    const bool byFactors = run % 5 == 0;
    zunel::TRFI_Record credit = line("ABONO", "N", 0, 3);
    credit.DB_CR = "CR";
    const Built b = build(amount, months,
                          {line("GASTO", "P", rate, 1), line("OTRO", "P", 100 - rate, 2), credit},
                          byFactors, start, calendar);
    const std::string name =
        fmt::format("{} over {} months from {} ({}), {} %", amount, months, start, calendar, rate);
    // Three lines give three values a period, and i % 3 below tells the line only if that holds,
    // so the test stops here otherwise.
    ASSERT_EQ(b.values.size() % 3, 0u) << name;
    double lines[3] = {0, 0, 0};
    for (std::size_t i = 0; i < b.values.size(); ++i) {
      lines[i % 3] += b.values[i];
      // Leaves out the last period's three values, which take the remainder and may have cents.
      if (i + 3 < b.values.size()) {
        EXPECT_NEAR(b.values[i] * 10, std::round(b.values[i] * 10), 1e-6) << name;
      }
    }
    // The exact share may fall between two cents, so half a cent of difference is allowed, with a
    // little more for floating point.
    EXPECT_NEAR(lines[0], amount * rate / 100, 0.005 + 1e-9) << name;
    EXPECT_EQ(std::llround((lines[0] + lines[1]) * 100), std::llround(amount * 100)) << name;
    EXPECT_EQ(std::llround(lines[2] * 100), std::llround(amount * 100)) << name;
  }
}

TEST(ChargeScheduleTest, OnePeriodPerMonthItsItemsNumberedWithinIt) {
  const Built b = build(3000, 3, {line("GASTO", "N", 0, 1), line("AMORT", "N", 0, 2)});
  ASSERT_EQ(b.schedule.periods.size(), 3u);
  // A period's key is the charge's key followed by the four-digit year and two-digit month.
  EXPECT_EQ(b.schedule.periods[0].CNSDFRP.clip(), "0101K1202401");
  EXPECT_EQ(b.schedule.periods[2].CNSDFRP.clip(), "0101K1202403");
  EXPECT_DOUBLE_EQ(b.schedule.periods[1].VALOR, 1000);
  EXPECT_EQ(b.schedule.firstYear, "2024");
  EXPECT_EQ(b.schedule.firstMonth, "01");
  ASSERT_EQ(b.schedule.items.size(), 6u);
  // Two items a period: i / 2 gives the period and i % 2 + 1 the number, which starts again at 1
  // each month. BASE holds the charge's 3000, not the month's 1000.
  for (std::size_t i = 0; i < 6; ++i) {
    const zunel::DFRI_Record& item = b.schedule.items[i].item;
    EXPECT_EQ(item.N_CUOTA, static_cast<int>(i % 2) + 1);
    EXPECT_EQ(item.CNSDFRP.clip(), b.schedule.periods[i / 2].CNSDFRP.clip());
    EXPECT_EQ(item.ANO.clip(), "2024");
    EXPECT_DOUBLE_EQ(item.BASE, 3000);
  }
}

// The same input as the test above, so the differences come from byFactors alone: the items'
// period and year stay blank and the number runs from 1 to 6 across the months.
TEST(ChargeScheduleTest, ByFactorsNoPeriodsAndOneRunningNumber) {
  const Built b = build(3000, 3, {line("GASTO", "N", 0, 1), line("AMORT", "N", 0, 2)}, true);
  EXPECT_TRUE(b.schedule.periods.empty());
  ASSERT_EQ(b.schedule.items.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(b.schedule.items[i].item.N_CUOTA, static_cast<int>(i) + 1);
    EXPECT_TRUE(b.schedule.items[i].item.CNSDFRP.blank());
    EXPECT_TRUE(b.schedule.items[i].item.ANO.blank());
  }
}

}  // namespace
