// Composing statements (values always quoted, the buffer's bound) and sending them.
#include "core/sql_statement.h"

#include <gtest/gtest.h>

#include <string>

#include "core/sql_columns.h"
#include "core/sql_reaction.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "tests/core/log_folder.h"
#include "tests/support/db_test.h"

namespace {

namespace core = kerv::core;
using core::SqlStatement;

TEST(SqlStatement, BlankValueIsQuotedAndInstalmentNumberIsNot) {
  SqlStatement q("SELECT * FROM NDCH WHERE NDCH.MCPCNS = ");
  // A blank value is still written as a quoted empty text, so the comparison stays valid SQL. The
  // number goes in as bare digits, in the plain text and in the bound text alike.
  q.value("   ").sql(" AND FCTI.N_CUOTA = ").number(std::int16_t{12});
  // The blanks after "O'Ne" are trimmed before the closing % is added; otherwise the pattern would
  // demand them in the row.
  q.sql(" AND A.ESTADO <> ").value("A").sql(" AND CIG.DETALLE LIKE ").like("O'Ne  ");
  EXPECT_EQ(q.text(),
            "SELECT * FROM NDCH WHERE NDCH.MCPCNS = '' AND FCTI.N_CUOTA = 12"
            " AND A.ESTADO <> 'A' AND CIG.DETALLE LIKE '%O''Ne%'");
  EXPECT_FALSE(q.overlong());
  EXPECT_EQ(q.boundText(),
            "SELECT * FROM NDCH WHERE NDCH.MCPCNS = ? AND FCTI.N_CUOTA = 12"
            " AND A.ESTADO <> ? AND CIG.DETALLE LIKE ?");
  // The values stand in the order of their question marks. The quote is not doubled here, because
  // a bound value is not read as SQL; the % signs remain, being part of the pattern.
  EXPECT_EQ(q.values(), (std::vector<std::optional<std::string>>{"", "A", "%O'Ne%"}));
}

TEST(SqlStatement, BufferBoundsTheStatement) {
  // Three characters are left, just what 'a' needs with its two quotes, so the limit itself is
  // still allowed.
  SqlStatement full(std::string(core::kSqlMaxLength - 3, 'x'));
  full.value("a");  // 'a' fills the buffer exactly
  EXPECT_FALSE(full.overlong());
  EXPECT_EQ(full.text().size(), core::kSqlMaxLength);

  SqlStatement over(std::string(core::kSqlMaxLength - 3, 'x'));
  // 'ab' needs four characters where three are left. The single blank would fit, but once the
  // statement is overlong nothing more is taken, so the length stays as it was.
  over.value("ab").sql(" ");  // refused whole, and nothing is added after it
  EXPECT_TRUE(over.overlong());
  EXPECT_EQ(over.text().size(), core::kSqlMaxLength - 3);
}

TEST(SqlColumns, CarrierTextsBecomeNumbersAndDates) {
  // Columns arrive as text: trailing blanks are dropped, an empty text reads as 0 or as no date,
  // and a time after the date is ignored.
  EXPECT_EQ(core::columnText("ab  "), "ab");
  EXPECT_DOUBLE_EQ(core::columnNumber("-1234.5  "), -1234.5);
  EXPECT_DOUBLE_EQ(core::columnNumber(""), 0);
  EXPECT_EQ(core::columnDate("2026-01-05"), kerv::makeDate(1, 5, 2026));
  EXPECT_EQ(core::columnDate("2026-01-05 00:00:00"), kerv::makeDate(1, 5, 2026));
  EXPECT_EQ(core::columnDate(""), 0);
}

class SqlSendTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Checked because a fatal failure inside the base set-up does not end this function.
    if (HasFatalFailure()) return;
    createTables<zunel::VSV_Record, zunel::FCTI_Record>();
    addVariable("A", "1", "");
    addVariable("B", "2", "R");
    addVariable("O'Neil", "3", "");
  }
  static void addVariable(const char* id, const char* value, const char* relation) {
    zunel::VSV.clear();
    zunel::VSV.IDVARIABLE = id;
    zunel::VSV.DATO = value;
    zunel::VSV.RELACION = relation;
    ASSERT_EQ(zunel::VSV.add(), 0) << kerv::data::lastError().driverMessage;
  }
  // The identifiers of the rows a condition selects, in key order.
  static std::string selected(const SqlStatement& condition) {
    // The one selected column arrives in C1 of the carrier table, whatever table it was read from.
    // The fixed order makes the result comparable as one string.
    SqlStatement q("SELECT VSV.IDVARIABLE FROM VSV WHERE ");
    q.sql(condition.text()).sql(" ORDER BY VSV.IDVARIABLE");
    EXPECT_EQ(core::send(zunel::WQBS, q), 0) << kerv::data::lastError().driverMessage;
    std::string ids;
    while (zunel::WQBS.next() == 0) ids += core::columnText(zunel::WQBS.C1) + ";";
    return ids;
  }
};

TEST_P(SqlSendTest, ValuesSelectWhatTheySayAndNothingElse) {
  // The blanks are trimmed to an empty text, which matches the two rows stored without a relation;
  // B has "R" and stays out.
  EXPECT_EQ(selected(SqlStatement("VSV.RELACION = ").value("  ")), "A;O'Neil;");
  EXPECT_EQ(selected(SqlStatement("VSV.IDVARIABLE = ").value("O'Neil  ")), "O'Neil;");
  // The whole text, quotes included, is compared as one identifier. If its quotes ended the
  // literal, the condition would hold for all rows.
  EXPECT_EQ(selected(SqlStatement("VSV.IDVARIABLE = ").value("A' OR 'x' = 'x")), "");
  // The quote inside the pattern is matched as an ordinary character, so '%''N%' finds the name in
  // the middle.
  EXPECT_EQ(selected(SqlStatement("VSV.IDVARIABLE LIKE ").like("'N")), "O'Neil;");

  SqlStatement update("UPDATE VSV SET DATO = ");
  // Both values contain quotes and SQL words. Taken as plain texts they match no identifier, so
  // the update succeeds without changing a row: three records remain and B still holds "2".
  update.value("9'; DELETE FROM VSV; --").sql(" WHERE VSV.IDVARIABLE = ").value("B' OR '1'='1");
  ASSERT_EQ(core::send(zunel::WDUM, update), 0) << kerv::data::lastError().driverMessage;
  EXPECT_EQ(zunel::VSV.records(), 3);
  // The key field has to be filled before get, which reads the row by the key given.
  zunel::VSV.IDVARIABLE = "B";
  ASSERT_EQ(zunel::VSV.get(zunel::VSV.VSVLLAVE), 0);
  EXPECT_EQ(zunel::VSV.DATO.clip(), "2");
}

TEST_P(SqlSendTest, InstalmentNumberSelectsItsRow) {
  for (std::int16_t n : {1, 2, 3}) {
    zunel::FCTI.clear();
    zunel::FCTI.CNSFCT = "F1";
    zunel::FCTI.N_CUOTA = n;
    // The total follows from the number, 100, 200 and 300, so the value read back shows which row
    // was found.
    zunel::FCTI.VR_TOTAL = n * 100.0;
    ASSERT_EQ(zunel::FCTI.add(), 0) << kerv::data::lastError().driverMessage;
  }
  SqlStatement q("SELECT * FROM FCTI WHERE FCTI.CNSFCT = ");
  q.value("F1").sql(" AND FCTI.N_CUOTA = ").number(std::int16_t{2});
  ASSERT_EQ(core::send(zunel::FCTI, q), 0) << kerv::data::lastError().driverMessage;
  ASSERT_EQ(zunel::FCTI.next(), 0);
  EXPECT_EQ(zunel::FCTI.N_CUOTA, 2);
  EXPECT_DOUBLE_EQ(zunel::FCTI.VR_TOTAL, 200.0);
  // A second read must fail; otherwise the number did not narrow the selection to one row.
  EXPECT_NE(zunel::FCTI.next(), 0);
}

TEST_P(SqlSendTest, QueryWithoutRowsLeavesTheBufferAsItWas) {
  // Marks both buffers before the queries, so that a read without a row can be seen to have left
  // them alone. The carrier and a table's own record are checked in turn.
  zunel::WQBS.C1 = "kept";
  zunel::VSV.IDVARIABLE = "kept";
  SqlStatement carrier("SELECT VSV.IDVARIABLE, VSV.DATO FROM VSV WHERE VSV.IDVARIABLE = ");
  carrier.value("none");
  ASSERT_EQ(core::send(zunel::WQBS, carrier), 0);
  EXPECT_NE(zunel::WQBS.next(), 0);
  EXPECT_EQ(zunel::WQBS.C1.clip(), "kept");

  SqlStatement own("SELECT * FROM VSV WHERE VSV.IDVARIABLE = ");
  own.value("none");
  ASSERT_EQ(core::send(zunel::VSV, own), 0);
  EXPECT_NE(zunel::VSV.next(), 0);
  EXPECT_EQ(zunel::VSV.IDVARIABLE.clip(), "kept");
}

TEST_P(SqlSendTest, OverlongStatementFailsAsAStepAndIsNotSent) {
  kerv::test::LogFolder log;
  core::ResetProcessLog();
  // The loop below adds conditions until one no longer fits. None of the three stored identifiers
  // is "x", so the statement, if it were sent in a valid form, would delete all rows; the count of
  // 3 shows that it was not.
  SqlStatement q("DELETE FROM VSV WHERE VSV.IDVARIABLE <> ");
  while (!q.overlong()) q.value("x").sql(" AND VSV.IDVARIABLE <> ");
  std::uint8_t errorFlag = 0;
  // The refusal takes the same way as an error from the database: an error code is returned, the
  // given reaction runs, the flag is raised and one line is logged.
  EXPECT_EQ(core::execute(zunel::WDUM, q, core::logLine(), &errorFlag), kerv::data::kDriverError);
  EXPECT_EQ(errorFlag, 1);
  EXPECT_EQ(zunel::VSV.records(), 3);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks how the line
  // begins without comparing the very long rest.
  EXPECT_EQ(lines[0].rfind("ERROR EN SENTENCIA SQL DELETE FROM VSV WHERE ", 0), 0u);
  EXPECT_NE(lines[0].find("statement longer than 10039 characters: not sent"), std::string::npos);
}

KERV_DB_TEST_SUITE(SqlSendTest);

}  // namespace
