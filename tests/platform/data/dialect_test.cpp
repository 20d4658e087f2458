// The statement forms the procedures write, run on both databases.
#include "platform/data/dialect.h"

#include <gtest/gtest.h>

#include "platform/data/sql_literal.h"
#include "platform/types/date.h"
#include "tests/platform/data/test_tables.h"
#include "tests/support/db_test.h"

using namespace kerv::data;

namespace {

// Needs no database: each statement is compared with its expected text character by character, so
// blanks count too. YEAR followed by a parenthesis is a function to translate, while T.YEAR is a
// column and stays. The target table leaves the FROM list because PostgreSQL rejects a table named
// twice, and SET columns lose their prefix because SQLite does not accept one there.
TEST(Dialect, RewritesSyntaxButNeverLiterals) {
  struct Case {
    const char* in;
    Dialect dialect;
    const char* out;
  } cases[] = {
      {"SELECT 'YEAR(x)' FROM T WHERE YEAR(T.F) = '2026'", Dialect::Sqlite,
       "SELECT 'YEAR(x)' FROM T WHERE CAST(strftime('%Y', T.F) AS INTEGER) = '2026'"},
      {"SELECT * FROM T WHERE MONTH( T.F ) = 3", Dialect::Postgres,
       "SELECT * FROM T WHERE CAST(EXTRACT(MONTH FROM CAST(T.F AS DATE)) AS INTEGER) = 3"},
      {"SELECT T.YEAR FROM T", Dialect::Sqlite, "SELECT T.YEAR FROM T"},
      {"UPDATE CIGD SET ESTADO = '1'FROM CIGD,CIG WHERE CIG.CNSCIG = CIGD.CNSCIG",
       Dialect::Postgres, "UPDATE CIGD SET ESTADO = '1' FROM CIG WHERE CIG.CNSCIG = CIGD.CNSCIG"},
      {"UPDATE CIG SET CIG.N_CBTE = 'CIG.X', CIG.ESTADO = CIG.ESTADO WHERE CIG.CNSCIG = 'A'",
       Dialect::Sqlite,
       "UPDATE CIG SET N_CBTE = 'CIG.X', ESTADO = CIG.ESTADO WHERE CIG.CNSCIG = 'A'"},
      {"UPDATE T SET A = 1 FROM T WHERE T.B = 'FROM T, U'", Dialect::Sqlite,
       "UPDATE T SET A = 1 WHERE T.B = 'FROM T, U'"},
      {"SELECT * FROM T WHERE T.A IN('a','b')", Dialect::Postgres,
       "SELECT * FROM T WHERE T.A IN('a','b')"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewriteStatement(c.in, c.dialect), c.out) << c.in;
}

class DialectTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<TITEM_Record, TLINE_Record, TCARRY_Record>();
    // A and B have dates in different months of one year and C has none, which is stored as NULL.
    // The expected lists below rest on these three rows.
    struct Row {
      const char* code;
      kerv::Date fecha;
    } rows[] = {{"A", kerv::makeDate(12, 27, 2026)}, {"B", kerv::makeDate(3, 1, 2026)}, {"C", 0}};
    for (const auto& r : rows) {
      // The buffers are shared and keep their last values, so each row starts from a cleared one.
      // Every code gets one item and one line, which the joined update matches by CODE.
      TITEM.clear();
      TITEM.CODE = r.code;
      TITEM.FECHA = r.fecha;
      ASSERT_EQ(TITEM.add(), 0);
      TLINE.clear();
      TLINE.CODE = r.code;
      ASSERT_EQ(TLINE.add(), 0);
    }
  }
  // Codes that a statement selects, in order.
  static std::string codes(const std::string& sql) {
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_EQ(TCARRY.sql(sql), 0) << sql << ": " << lastError().driverMessage;
    std::string out;
    while (TCARRY.next() == 0) out += TCARRY.C1.str() + " ";
    return out;
  }
};

TEST_P(DialectTest, DatePartsAndDateLiteralsCompareOnBoth) {
  EXPECT_EQ(codes("SELECT CODE FROM TITEM WHERE YEAR(TITEM.FECHA) = " + quote("2026") + " AND " +
                  "MONTH(TITEM.FECHA)  = " + quote("12")),
            "A ");
  // In SQLite strftime gives months and days as texts such as '03', which do not equal the number
  // 3 unless they are cast to INTEGER.
  EXPECT_EQ(codes("SELECT CODE FROM TITEM WHERE MONTH(FECHA) = 3 AND DAY(FECHA) = 1"), "B ");
  // A is dated on the limit itself, so the strict comparison drops it; C drops out because
  // comparing NULL is never true.
  EXPECT_EQ(
      codes("SELECT CODE FROM TITEM WHERE TITEM.FECHA < " + quote("2026-12-27") + " ORDER BY CODE"),
      "B ");
  // Both limits are dates of existing rows, so losing either equals sign would lose a row.
  EXPECT_EQ(codes("SELECT CODE FROM TITEM WHERE TITEM.FECHA >= " + quote("2026-03-01") +
                  " AND TITEM.FECHA <= " + quote("2026-12-27") + " ORDER BY CODE"),
            "A B ");
}

TEST_P(DialectTest, UpdateFromTheTargetAndItsJoinedTable) {
  // No blank separates the literal from FROM, and the rewrite has to cope with that. The lines of
  // A and B change; C has no date and keeps its blank ESTADO.
  ASSERT_EQ(TCARRY.sql("UPDATE TLINE SET ESTADO = " + quote("1") + "FROM TLINE,TITEM WHERE " +
                       "TITEM.CODE = TLINE.CODE AND TITEM.FECHA IS NOT NULL AND TLINE.ESTADO = " +
                       quote(" ")),
            0)
      << lastError().driverMessage;
  EXPECT_EQ(codes("SELECT CODE FROM TLINE WHERE TLINE.ESTADO = '1' ORDER BY CODE"), "A B ");
  ASSERT_EQ(TITEM.sql("UPDATE TITEM SET TITEM.ESTADO = " + quote("X") + " WHERE TITEM.CODE IN(" +
                      quote("A") + "," + quote("C") + ")"),
            0)
      << lastError().driverMessage;
  // The first condition keeps all three items, as none has ESTADO 'A'. The subquery then leaves
  // only C, whose line the joined update did not touch.
  EXPECT_EQ(codes("SELECT CODE  FROM TITEM  WHERE TITEM.ESTADO NOT IN(" + quote("A") +
                  ") AND TITEM.CODE IN(SELECT TLINE.CODE FROM TLINE WHERE TLINE.ESTADO = " +
                  quote("") + ") ORDER BY TITEM.CODE"),
            "C ");
}

TEST_P(DialectTest, BoundValuesSelectAndUpdateWhatTheySayAndNothingElse) {
  // The same texts every time: prepared once, the values bound; a value is never SQL.
  const char* select =
      "SELECT CODE FROM TITEM WHERE TITEM.NAME = ? AND TITEM.CODE <> '?' ORDER BY CODE";
  // Pasted between quotes, the first name would turn the condition into one that is true for every
  // row. Bound, it is just a name that no item has. The quoted '?' takes no value, so one is
  // enough.
  for (const char* name : {"x' OR '1' = '1", "none"}) {
    ASSERT_EQ(TCARRY.sql(select, {std::string(name)}), 0) << lastError().driverMessage;
    EXPECT_NE(TCARRY.next(), 0) << name;
  }
  // Values go to the markers from left to right: Z to ESTADO, then A and C to the list. C is named
  // but has no year, so only A changes.
  ASSERT_EQ(TCARRY.sql("UPDATE TITEM SET TITEM.ESTADO = ? WHERE YEAR(TITEM.FECHA) = 2026 AND "
                       "TITEM.CODE IN(?, ?)",
                       {"Z", "A", "C"}),
            0)
      << lastError().driverMessage;
  EXPECT_EQ(codes("SELECT CODE FROM TITEM WHERE TITEM.ESTADO = 'Z' ORDER BY CODE"), "A ");
}

TEST(Dialect, ParametersAreNumberedOutsideLiterals) {
  // A question mark inside single quotes is text and inside double quotes part of a name; neither
  // may use up a number, or the later values would shift.
  EXPECT_EQ(numberParameters("A = ? AND B = '?' AND \"C?\" IN(?,?)"),
            "A = $1 AND B = '?' AND \"C?\" IN($2,$3)");
}

// Only the TEST_P cases depend on this; the two plain TESTs compare texts and need no database.
KERV_DB_TEST_SUITE(DialectTest);

}  // namespace
