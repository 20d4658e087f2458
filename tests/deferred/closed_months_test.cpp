/*
 * Checks whether a span of dates touches a closed month of the current company. The fixture stores
 * a few periods, open and closed, and the test compares the answer for each pair of dates with the
 * expected one. The company is not an argument: it comes from GLO::CIAUSR, which has to be set
 * before the call.
 */
#include "deferred/closed_months.h"

#include <gtest/gtest.h>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

namespace deferred = kerv::deferred;

using kerv::makeDate;

class ClosedMonthsTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::CPC_Record>();
    GLO::CIAUSR = "01";
    period("01", "2024", "01", 0);
    period("01", "2024", "02", 1);
    period("02", "2024", "04", 1);  // another company's
    period("01", "2025", "01", 1);
  }
  static void period(const char* company, const char* year, const char* month, int closed) {
    zunel::CPC.clear();
    zunel::CPC.COMPANIA = company;
    zunel::CPC.ANO = year;
    zunel::CPC.MES = month;
    zunel::CPC.CERRADO = static_cast<std::int16_t>(closed);
    ASSERT_EQ(zunel::CPC.add(), 0);
  }
};

TEST_P(ClosedMonthsTest, VisitsEveryMonthFromTheStartsToTheEnds) {
  struct Case {
    const char* name;
    kerv::Date start;
    kerv::Date end;
    bool closed;
  };
  // November 2024 to January 2025 is true only through the closed January 2025, so the walk must
  // carry into the next year. March back to January is false although closed February lies between
  // them, and a date of 0 at either end gives false.
  for (const Case& c : {
           Case{"over a closed February", makeDate(1, 15, 2024), makeDate(3, 10, 2024), true},
           Case{"January only", makeDate(1, 15, 2024), makeDate(1, 31, 2024), false},
           Case{"months without periods are open", makeDate(3, 1, 2024), makeDate(12, 31, 2024),
                false},
           Case{"another company's closed month", makeDate(4, 1, 2024), makeDate(4, 30, 2024),
                false},
           Case{"over the turn of the year", makeDate(11, 1, 2024), makeDate(1, 5, 2025), true},
           Case{"an end in an earlier month", makeDate(3, 10, 2024), makeDate(1, 20, 2024), false},
           Case{"no start date", 0, makeDate(3, 10, 2024), false},
           Case{"no end date", makeDate(1, 15, 2024), 0, false},
       }) {
    EXPECT_EQ(deferred::SpansClosedMonth(c.start, c.end), c.closed) << c.name;
  }
}

KERV_DB_TEST_SUITE(ClosedMonthsTest);

}  // namespace
