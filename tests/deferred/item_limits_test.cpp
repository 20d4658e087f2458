/*
 * Checks the limit on what an instalment's items may add up to, by rate or by value depending on
 * the mode. Each case fills one check and compares the text that comes back: empty when the item
 * is accepted, otherwise a message with the accumulated figure and the limit.
 */
#include "deferred/item_limits.h"

#include <gtest/gtest.h>

namespace {

namespace deferred = kerv::deferred;

using deferred::ItemLimitCheck;

TEST(ItemLimitsTest, RefusesWhatPassesTheInstalmentsLimit) {
  struct Case {
    const char* name;
    ItemLimitCheck check;
    const char* refusal;
  };
  // Reaching the limit is allowed and passing it by 0.01 is not: 60 + 40.01 = 100.01 is refused.
  // An instalment of 500 is the limit even under a charge of 9000; without one, 1000 + 234.57 is
  // held against 1234.56.
  for (const Case& c : {
           Case{"rate up to 100", {.mode = '1', .taken = 60, .rate = 40}, ""},
           Case{"rate over 100",
                {.mode = '1', .taken = 60, .rate = 40.01},
                "Porcentaje Acumulado de la Cuota 100.01 Mayor al 100.00% "},
           Case{"thirds of a rate", {.mode = '1', .taken = 33.33 + 33.33, .rate = 33.34}, ""},
           Case{"value up to the instalment",
                {.mode = '2', .value = 500, .instalment = 500, .chargeTotal = 9000},
                ""},
           Case{"value over the instalment names it",
                {.mode = '2', .value = 500.01, .instalment = 500, .chargeTotal = 9000},
                "Valor Acumulado de la Cuota 500.01 Mayor a 500.00"},
           Case{"without an instalment the charge's total limits",
                {.mode = '2', .taken = 1000, .value = 234.57, .chargeTotal = 1234.56},
                "Valor Acumulado de la Cuota 1,234.57 Mayor a 1,234.56"},
           Case{"value equal to the charge's total",
                {.mode = '2', .value = 1234.56, .chargeTotal = 1234.56},
                ""},
           Case{"normal mode checks nothing", {.mode = '0', .taken = 90, .rate = 90}, ""},
       }) {
    EXPECT_EQ(deferred::ItemLimitRefusal(c.check), c.refusal) << c.name;
  }
}

}  // namespace
