// Record buffers and access objects: get, walks, add, put, delete, the SQL property.
#include <gtest/gtest.h>

#include "platform/data/sql_literal.h"
#include "platform/types/date.h"
#include "tests/platform/data/test_tables.h"
#include "tests/support/db_test.h"

using namespace kerv::data;

namespace {

class AccessTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<TITEM_Record, TLINE_Record, TCARRY_Record>();
  }
  static void addItem(const char* code, const char* name, int qty, kerv::Date fecha) {
    TITEM.clear();
    TITEM.CODE = code;
    TITEM.NAME = name;
    TITEM.QTY = qty;
    TITEM.PRICE = qty * 1.5;
    TITEM.FECHA = fecha;
    ASSERT_EQ(TITEM.add(), 0) << lastError().driverMessage;
  }
  // Codes of the rows a walk reads, in order.
  static std::string walk() {
    std::string codes;
    while (TITEM.next() == 0) codes += TITEM.CODE.str() + " ";
    return codes;
  }
  // The first column of a one-row query, as text.
  static std::string scalar(const std::string& sql) {
    EXPECT_EQ(TCARRY.sql(sql), 0) << lastError().driverMessage;
    EXPECT_EQ(TCARRY.next(), 0);
    return TCARRY.C1.str();
  }
};

kerv::Date dec27() { return kerv::makeDate(12, 27, 2026); }
kerv::Date jan5() { return kerv::makeDate(1, 5, 2027); }

TEST_P(AccessTest, GetReadsByKeyAndLeavesBufferWhenMissing) {
  addItem("B", "Bolt", 3, dec27());
  TITEM.clear();
  TITEM.CODE = "B";
  ASSERT_EQ(TITEM.get(TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(TITEM.NAME, "Bolt");
  EXPECT_EQ(TITEM.QTY, 3);
  EXPECT_DOUBLE_EQ(TITEM.PRICE, 4.5);
  EXPECT_EQ(TITEM.FECHA, dec27());

  TITEM.CODE = "ZZ";
  EXPECT_EQ(TITEM.get(TITEM_Record::ITEMCODE), kNotFound);
  EXPECT_EQ(lastError().code, kNotFound);
  EXPECT_EQ(TITEM.NAME, "Bolt");
}

TEST_P(AccessTest, WalksKeysFromStartFromValuesAndThroughFilters) {
  addItem("C", "Cog", 1, jan5());
  addItem("A", "Axle", 2, dec27());
  addItem("B", "Bolt", 3, 0);
  addItem("D", "Disc", 4, dec27());

  ASSERT_EQ(TITEM.set(TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(walk(), "A B C D ");
  // No date sorts first; duplicates of a date come in their code's order.
  ASSERT_EQ(TITEM.set(TITEM_Record::ITEMFECHA), 0);
  EXPECT_EQ(walk(), "B A D C ");

  TITEM.FECHA = dec27();
  TITEM.CODE = "B";
  ASSERT_EQ(TITEM.setFrom(TITEM_Record::ITEMFECHA), 0);
  EXPECT_EQ(walk(), "D C ");
  TITEM.CODE = "BB";
  ASSERT_EQ(TITEM.setFrom(TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(walk(), "C D ");

  ASSERT_EQ(TITEM.setFilter("A.QTY >= 2 AND A.NAME <> " + quote("Disc"), TITEM_Record::ITEMCODE),
            0);
  EXPECT_EQ(walk(), "A B ");
  ASSERT_EQ(TITEM.setFilter("TITEM.QTY < 2", TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(walk(), "C ");
  // The end of a walk leaves the last row in the buffer.
  EXPECT_EQ(TITEM.next(), kNoRecords);
  EXPECT_EQ(TITEM.CODE, "C");
}

TEST_P(AccessTest, AddPutAndDeleteTheRowReadLast) {
  addItem("A", "Axle", 2, dec27());
  TITEM.NAME = "Other";
  EXPECT_EQ(TITEM.add(), kDuplicateKey);
  EXPECT_EQ(lastError().code, kDuplicateKey);
  EXPECT_FALSE(lastError().driverMessage.empty());

  addItem("B", "Bolt", 3, dec27());
  TITEM.CODE = "A";
  ASSERT_EQ(TITEM.get(TITEM_Record::ITEMCODE), 0);
  TITEM.CODE = "B";
  EXPECT_EQ(TITEM.put(), kDuplicateKey);  // a key changed onto another row's
  TITEM.CODE = "A2";
  TITEM.FECHA = 0;
  ASSERT_EQ(TITEM.put(), 0);  // the row read as "A", found by the key it was read with
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM TITEM WHERE CODE = 'A2' AND FECHA IS NULL"), "1");
  ASSERT_EQ(TITEM.del(), 0);
  EXPECT_EQ(TITEM.del(), kNoRecords);
  EXPECT_EQ(TITEM.records(), 1);

  TITEM.CODE = "B";
  ASSERT_EQ(TITEM.get(TITEM_Record::ITEMCODE), 0);
  ASSERT_EQ(TCARRY.sql("DELETE FROM TITEM"), 0);
  EXPECT_EQ(TITEM.put(), kNotFound);  // the row read is gone
}

TEST_P(AccessTest, SqlRowsLandInTheTableAndCanBeWrittenBack) {
  for (const char* code : {"X", "X", "Y"}) {
    TLINE.clear();
    TLINE.CODE = code;
    TLINE.AMOUNT = 10.25;
    ASSERT_EQ(TLINE.add(), 0) << lastError().driverMessage;
    EXPECT_GT(TLINE.IDFILA, 0);
  }
  ASSERT_EQ(TLINE.sql("SELECT * FROM TLINE WHERE TLINE.CODE = " + quote("X") + "  "), 0);
  int marked = 0;
  while (TLINE.next() == 0) {
    TLINE.ESTADO = "1";
    ASSERT_EQ(TLINE.put(), 0) << lastError().driverMessage;
    ++marked;
  }
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM TLINE WHERE ESTADO = '1' AND CODE = 'X'"), "2");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM TLINE WHERE ESTADO = ''"), "1");
}

TEST_P(AccessTest, CarrierTakesColumnsByPositionWithNumbersAndDates) {
  addItem("A", "Axle   ", 7, dec27());
  ASSERT_EQ(TCARRY.sql("SELECT TITEM.NAME, TITEM.QTY, TITEM.PRICE, TITEM.FECHA, LENGTH(TITEM.NAME) "
                       "FROM TITEM WHERE TITEM.FECHA = " +
                       quote("2026-12-27")),
            0)
      << lastError().driverMessage;
  ASSERT_EQ(TCARRY.next(), 0);
  EXPECT_EQ(TCARRY.C1.str(), "Axle");  // stored without trailing blanks
  EXPECT_EQ(TCARRY.C2.str(), "7");
  EXPECT_EQ(TCARRY.C3.str(), "10.5");
  EXPECT_EQ(TCARRY.C4.str(), "2026-12-27");
  EXPECT_EQ(TCARRY.C5.str(), "4");
  EXPECT_EQ(TCARRY.next(), kNoRecords);

  // A query without rows: the first read fails and the buffer stays as it was.
  ASSERT_EQ(TCARRY.sql("SELECT NAME FROM TITEM WHERE CODE = " + quote("none")), 0);
  EXPECT_EQ(TCARRY.next(), kNoRecords);
  EXPECT_EQ(TCARRY.C1.str(), "Axle");

  // Rows land in a table's record by position too, dates and numbers converted.
  ASSERT_EQ(TITEM.sql("SELECT * FROM TITEM WHERE TITEM.CODE = " + quote("A")), 0);
  TITEM.clear();
  ASSERT_EQ(TITEM.next(), 0);
  EXPECT_EQ(TITEM.FECHA, dec27());
  EXPECT_DOUBLE_EQ(TITEM.PRICE, 10.5);
}

TEST_P(AccessTest, QuotedValuesCannotChangeWhatAStatementDoes) {
  const std::string hostile = "x' OR '1'='1";
  addItem("A", "Axle", 1, 0);
  addItem("B", hostile.c_str(), 2, 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM TITEM WHERE NAME = " + quote(hostile)), "1");
  ASSERT_EQ(TCARRY.sql("DELETE FROM TITEM WHERE NAME = " + quote("'; DELETE FROM TITEM; --")), 0);
  EXPECT_EQ(TITEM.records(), 2);
  TITEM.CODE = "B";
  ASSERT_EQ(TITEM.get(TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(TITEM.NAME.clip(), hostile);
}

// Widths are characters on both databases: a name of 20 characters with accents fills a
// STRING(20) whole, and a longer one keeps its first 20 characters, none cut in two.
TEST_P(AccessTest, TextsKeepTheirCharactersWholeThroughTheDatabase) {
  const std::string whole = "Ñandú Peñalosa Muñoz";  // 20 characters, 24 bytes
  const std::string longer = "Año Añejo Cañón Ñoño SAS";
  addItem("A", whole.c_str(), 1, 0);
  addItem("B", longer.c_str(), 2, 0);
  TITEM.CODE = "A";
  ASSERT_EQ(TITEM.get(TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(TITEM.NAME.clip(), whole);
  TITEM.CODE = "B";
  ASSERT_EQ(TITEM.get(TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(TITEM.NAME.clip(), "Año Añejo Cañón Ñoño");
  EXPECT_EQ(scalar("SELECT NAME FROM TITEM WHERE CODE = 'A'"), whole);
  EXPECT_EQ(scalar("SELECT LENGTH(NAME) FROM TITEM WHERE CODE = 'B'"), "20");
}

// REAL cells arrive in plain decimal: carrier columns and val() read them whole.
TEST_P(AccessTest, RealsReachTextColumnsWithoutAnExponent) {
  TLINE.clear();
  TLINE.CODE = "X";
  for (double amount : {600000.0, 1e15, 0.000001}) {
    TLINE.AMOUNT = amount;
    ASSERT_EQ(TLINE.add(), 0) << lastError().driverMessage;
  }
  ASSERT_EQ(TCARRY.sql("SELECT AMOUNT FROM TLINE ORDER BY AMOUNT"), 0) << lastError().driverMessage;
  for (const char* shown : {"0.000001", "600000", "1000000000000000"}) {
    ASSERT_EQ(TCARRY.next(), 0);
    EXPECT_EQ(TCARRY.C1.str(), shown);
  }
  EXPECT_EQ(scalar("SELECT SUM(AMOUNT) FROM TLINE"), "1000000000600000");
}

TEST_P(AccessTest, FailingStatementGivesDriverErrorAndEmptiesTheWalk) {
  addItem("A", "Axle", 1, 0);
  ASSERT_EQ(TITEM.set(TITEM_Record::ITEMCODE), 0);
  EXPECT_EQ(TITEM.sql("SELECT * FROM NOSUCH"), kDriverError);
  EXPECT_EQ(lastError().code, kDriverError);
  EXPECT_NE(lastError().driverCode, "");
  std::string message = lastError().driverMessage;
  for (char& c : message) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(message.find("nosuch"), std::string::npos) << message;
  EXPECT_EQ(TITEM.next(), kNoRecords);
}

KERV_DB_TEST_SUITE(AccessTest);

}  // namespace
