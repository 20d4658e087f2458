// Begins-with patterns and date values select the same rows on both databases.
#include "core/sql_literals.h"

#include <gtest/gtest.h>

#include <string>

#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "tests/support/db_test.h"

namespace {

namespace core = kerv::core;
using core::SqlStatement;
using zunel::DFR;

// The trailing blanks are dropped, each of %, _ and ! gets a ! before it, the quote is doubled and
// one open % is added at the end. A date of 0 becomes NULL, without quotes.
TEST(SqlLiterals, PrefixPatternEscapesItsWildcardsAndDatesAreIsoTexts) {
  SqlStatement q("X LIKE ");
  core::likePrefix(q, "1%_!'A  ").sql(" AND F = ");
  core::dateValue(q, kerv::makeDate(2, 1, 2024)).sql(" AND G = ");
  core::dateValue(q, 0);
  EXPECT_EQ(q.text(), "X LIKE '1!%!_!!''A%' ESCAPE '!' AND F = '2024-02-01' AND G = NULL");
}

class SqlLiteralsDb : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal failure in the base set-up only leaves that function, so it has to be checked here
    // before the tables are used.
    if (HasFatalFailure()) return;
    createTables<zunel::DFR_Record>();
    add("D1", "10%A", kerv::makeDate(1, 31, 2024));
    add("D2", "10XA", kerv::makeDate(2, 1, 2024));
    add("D3", "10_B", kerv::makeDate(12, 31, 2024));
    add("D4", "A!B", kerv::makeDate(1, 1, 2025));
    // The row without a date must stay out of each date condition below, even "<".
    add("D5", "AXB", 0);
  }
  static void add(const char* key, const char* invoice, kerv::Date start) {
    DFR.clear();
    DFR.CNSDFR = key;
    DFR.N_FACTURA = invoice;
    DFR.F_INICIAL = start;
    ASSERT_EQ(DFR.add(), 0) << kerv::data::lastError().driverMessage;
  }
  // The keys of the charges a condition selects, in key order.
  static std::string selected(const SqlStatement& condition) {
    // The condition is inserted as finished text with its literals in place. Sorting by key makes
    // the answer comparable as one string, such as "D1;D2;".
    SqlStatement q("SELECT * FROM DFR WHERE ");
    q.sql(condition.text()).sql(" ORDER BY DFR.CNSDFR");
    EXPECT_EQ(core::send(DFR, q), 0) << kerv::data::lastError().driverMessage;
    std::string keys;
    while (DFR.next() == 0) keys += DFR.CNSDFR.clip() + ";";
    return keys;
  }
  static std::string beginsWith(std::string_view text) {
    SqlStatement q("DFR.N_FACTURA LIKE ");
    return selected(core::likePrefix(q, text));
  }
  static std::string dates(std::string_view op, kerv::Date day) {
    SqlStatement q("DFR.F_INICIAL ");
    q.sql(op).sql(" ");
    return selected(core::dateValue(q, day));
  }
};

TEST_P(SqlLiteralsDb, PrefixMatchesOnlyWhatBeginsWithTheTextAsWritten) {
  EXPECT_EQ(beginsWith("10%"), "D1;");
  // An unescaped _ would stand for any character and also select D1 and D2.
  EXPECT_EQ(beginsWith("10_"), "D3;");
  EXPECT_EQ(beginsWith("10"), "D1;D2;D3;");
  EXPECT_EQ(beginsWith("A!"), "D4;");
  // D2 holds "10XA", which contains the text but does not begin with it.
  EXPECT_EQ(beginsWith("XA"), "");
  // Blanks alone are trimmed to nothing, which leaves the pattern % and so selects all five rows.
  EXPECT_EQ(beginsWith("  "), "D1;D2;D3;D4;D5;");
}

TEST_P(SqlLiteralsDb, DateBoundsCompareAsDays) {
  EXPECT_EQ(dates(">=", kerv::makeDate(2, 1, 2024)), "D2;D3;D4;");
  EXPECT_EQ(dates("<", kerv::makeDate(2, 1, 2024)), "D1;");
  EXPECT_EQ(dates("=", kerv::makeDate(12, 31, 2024)), "D3;");
  EXPECT_EQ(dates("<=", kerv::makeDate(12, 31, 2024)), "D1;D2;D3;");
  // A comparison with NULL is never true in SQL, so asking for date 0 does not find D5 either.
  EXPECT_EQ(dates("=", 0), "");
}

KERV_DB_TEST_SUITE(SqlLiteralsDb);

}  // namespace
