// The rule by which the instalments of a charge add up: every series' last instalment takes
// what its rounding left, the series of a charge share its amount, shares by rate.
#include "deferred/instalment_settlement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

namespace deferred = kerv::deferred;

using deferred::InstalmentSettlement;
using deferred::SharesByRate;
using deferred::ToCents;

// Rounds the total to cents, which removes the floating-point residue of adding up the shares.
double sum(const std::vector<double>& values) {
  return ToCents(std::accumulate(values.begin(), values.end(), 0.0));
}

TEST(InstalmentSettlementTest, TheLastInstalmentOfASeriesTakesWhatTheOthersLeft) {
  // The exact values set the series' amount and the rounded ones are what gets corrected. For the
  // days, 314.8 + 590.2 + 295.1 is 1200.1, so the last becomes 1200 - 905 = 295.0. With a single
  // month the last is also the first, and 1000.1 goes back to 1000.05.
  const struct {
    const char* name;
    std::vector<double> exact, rounded, expected;
  } cases[] = {
      {"thirds to tenths",
       {1000.0 / 3, 1000.0 / 3, 1000.0 / 3},
       {333.3, 333.3, 333.3},
       {333.3, 333.3, 333.4}},
      {"days of a fixed value",
       {1200.0 * 16 / 61, 1200.0 * 30 / 61, 1200.0 * 15 / 61},
       {314.8, 590.2, 295.1},
       {314.8, 590.2, 295.0}},
      {"whole units", {100.37 / 2, 100.37 / 2}, {50, 50}, {50, 50.37}},
      {"one month", {1000.05}, {1000.1}, {1000.05}},
  };
  for (const auto& c : cases) {
    std::vector<double> values = c.rounded;
    InstalmentSettlement settlement;
    for (std::size_t i = 0; i < c.exact.size(); ++i) settlement.add(7, i, c.exact[i]);
    // The callback turns a place into the stored value. The explicit double& matters: without it
    // the lambda would return a copy and the correction could not reach the vector.
    settlement.settle([&](std::size_t place) -> double& { return values[place]; });
    EXPECT_EQ(values, c.expected) << c.name;
  }
}

TEST(InstalmentSettlementTest, SeriesInterleavedInOneListSettleApart) {
  std::vector<double> values = {200, 133.3, 200, 133.3, 200, 133.3};
  InstalmentSettlement settlement;
  for (std::size_t i = 0; i < values.size(); ++i)
    settlement.add(i % 2, i, 1000.0 / 3 * (i % 2 == 0 ? 0.6 : 0.4));
  // Has to come before settle(), which uses the amounts. Series 0 ends at 600 and series 1 at 400,
  // so the last odd value becomes 400 - 266.6 = 133.4; a series that was never added reports 0.
  settlement.shareAmounts({0, 1});
  settlement.settle([&](std::size_t place) -> double& { return values[place]; });
  EXPECT_EQ(values, (std::vector<double>{200, 133.3, 200, 133.3, 200, 133.4}));
  EXPECT_DOUBLE_EQ(settlement.amount(0), 600);
  EXPECT_DOUBLE_EQ(settlement.amount(1), 400);
  EXPECT_DOUBLE_EQ(settlement.amount(9), 0);
}

TEST(InstalmentSettlementTest, AFixedAmountStandsForTheSumOfTheSeries) {
  std::vector<double> values = {188.88, 354.12, 177.06};
  InstalmentSettlement settlement;
  // The exact values are all 0, so the target can come only from fixAmount: 720 - 188.88 - 354.12
  // = 177, in place of 177.06.
  for (std::size_t i = 0; i < values.size(); ++i) settlement.add(0, i, 0);
  settlement.fixAmount(0, 720);
  settlement.add(1, 9, 5);  // another series, never settled into `values`' places
  settlement.fixAmount(1, 5);
  std::vector<double> other(10, 0);
  settlement.settle([&](std::size_t place) -> double& {
    return place < values.size() ? values[place] : other[place];
  });
  EXPECT_EQ(values, (std::vector<double>{188.88, 354.12, 177}));
  EXPECT_DOUBLE_EQ(other[9], 5);
}

TEST(InstalmentSettlementTest, SharesByRateAddUpToTheRatesWholeShare) {
  // 60 % of 1000.01 is 600.006, rounded to 600.01, which leaves 400 for the last. Rates of 30 and
  // 20 share out 500, not the full 1000, and no rates give no shares.
  const struct {
    double amount;
    std::vector<double> rates, expected;
  } cases[] = {
      {1000.01, {60, 40}, {600.01, 400}},
      {0.1, {33.33, 33.33, 33.34}, {0.03, 0.03, 0.04}},
      {1000, {33.33, 33.33, 33.34}, {333.3, 333.3, 333.4}},
      {1000, {30, 20}, {300, 200}},  // half of the amount
      {10, {}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<double> shares = SharesByRate(c.amount, c.rates);
    EXPECT_EQ(shares, c.expected) << c.amount;
    // The shares equal the amount only when the rates make 100, so the half-rate and empty cases
    // skip this check.
    if (!c.rates.empty() && std::accumulate(c.rates.begin(), c.rates.end(), 0.0) == 100) {
      EXPECT_DOUBLE_EQ(sum(shares), c.amount) << c.amount;
    }
  }
}

TEST(InstalmentSettlementTest, SharesByRateRoundEachButTheLastTheCallersWay) {
  // The rounding applies to every share but the last, which keeps its decimals: 199.98 becomes 200
  // and leaves 133.3 of 333.3. A share may round down to nothing, as 0.2 does, and the last then
  // takes the whole 0.4.
  const auto wholeUnits = [](double value) { return std::round(value); };
  const struct {
    double amount;
    std::vector<double> rates, expected;
  } cases[] = {
      {333.3, {60, 40}, {200, 133.3}},
      {1000, {33.33, 33.33, 33.34}, {333, 333, 334}},
      {0.4, {50, 50}, {0, 0.4}},
      {1000, {50, 30}, {500, 300}},  // the rates' share, not the amount
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharesByRate(c.amount, c.rates, wholeUnits), c.expected) << c.amount;
  }
}

}  // namespace
