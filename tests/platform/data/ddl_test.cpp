// Tables made from their declarations: every field kind keeps its values.
#include "platform/data/ddl.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/data/database.h"
#include "platform/data/driver.h"
#include "platform/data/table.h"
#include "platform/data/table_plan.h"
#include "platform/types/date.h"
#include "tests/support/db_test.h"

using namespace kerv::data;

namespace {

#define TKINDS_FIELDS(F) \
  F(S, STRING, 5)        \
  F(CS, CSTRING, 6)      \
  F(B, BYTE, 0)          \
  F(SH, SHORT, 0)        \
  F(US, USHORT, 0)       \
  F(L, LONG, 0)          \
  F(R, REAL, 0)          \
  F(D, DATE, 0)          \
  F(T, TIME, 0)          \
  F(IDFILA, ROWID, 0)
#define TKINDS_KEYS(K) K(KINDSL, UNIQUE, "L") K(KINDSD, DUPS, "D", "S")
KERV_TABLE(TKINDS, TKINDS_FIELDS, TKINDS_KEYS)
KERV_TABLE_BUFFER(TKINDS)

// A table and column named with reserved words.
#define TORDER_FIELDS(F) F(ORDER, CSTRING, 5) F(USER, LONG, 0)
#define TORDER_KEYS(K) K(ORDERKEY, UNIQUE, "ORDER")
KERV_TABLE(TORDER, TORDER_FIELDS, TORDER_KEYS)
KERV_TABLE_BUFFER(TORDER)

// A table without a row id, whose key with duplicates shares its first field with the
// primary key (as the voucher headers' period key does).
#define TPLAN_FIELDS(F) F(A, CSTRING, 6) F(B, CSTRING, 10) F(C, CSTRING, 10) F(NOTE, CSTRING, 200)
#define TPLAN_KEYS(K) K(PLANKEY, UNIQUE, "A", "B") K(PLANBYC, DUPS, "A", "C")
KERV_TABLE(TPLAN, TPLAN_FIELDS, TPLAN_KEYS)

TEST(Ddl, TextWidthsFollowWhatTheFieldHolds) {
  std::string sql = createTableSql(TKINDS_Record::def(), Dialect::Sqlite).front();
  EXPECT_NE(sql.find("\"S\" VARCHAR(5)"), std::string::npos) << sql;
  EXPECT_NE(sql.find("\"CS\" VARCHAR(5)"), std::string::npos) << sql;
  EXPECT_NE(sql.find("INTEGER PRIMARY KEY AUTOINCREMENT"), std::string::npos) << sql;
  auto pg = createTableSql(TKINDS_Record::def(), Dialect::Postgres);
  ASSERT_EQ(pg.size(), 3u);  // the table, the key with duplicates, the unique key
  EXPECT_EQ(pg[1].find("CREATE UNIQUE INDEX"), std::string::npos) << pg[1];
  EXPECT_NE(pg[2].find("CREATE UNIQUE INDEX"), std::string::npos) << pg[2];
}

class DdlTest : public kerv::test::DbTest {};

TEST_P(DdlTest, EveryFieldKindKeepsItsValue) {
  createTables<TKINDS_Record, TORDER_Record>();
  TKINDS.S = "abcde";
  TKINDS.CS = "vwxyz";
  TKINDS.B = 255;
  TKINDS.SH = -32768;
  TKINDS.US = 65535;
  TKINDS.L = std::numeric_limits<std::int32_t>::min();
  TKINDS.R = 0.1 + 0.2;
  TKINDS.D = kerv::makeDate(2, 29, 2024);
  TKINDS.T = kerv::makeTime(23, 59, 59, 99);
  ASSERT_EQ(TKINDS.add(), 0) << lastError().driverMessage;
  auto id = TKINDS.IDFILA;
  EXPECT_GT(id, 0);

  TKINDS.clear();
  TKINDS.L = std::numeric_limits<std::int32_t>::min();
  ASSERT_EQ(TKINDS.get(TKINDS_Record::KINDSL), 0);
  EXPECT_EQ(TKINDS.S, "abcde");
  EXPECT_EQ(TKINDS.CS, "vwxyz");
  EXPECT_EQ(TKINDS.B, 255);
  EXPECT_EQ(TKINDS.SH, -32768);
  EXPECT_EQ(TKINDS.US, 65535);
  EXPECT_EQ(TKINDS.R, 0.1 + 0.2);
  EXPECT_EQ(TKINDS.D, kerv::makeDate(2, 29, 2024));
  EXPECT_EQ(TKINDS.T, kerv::makeTime(23, 59, 59, 99));
  EXPECT_EQ(TKINDS.IDFILA, id);
  // The same row by the key of two fields that allows duplicates.
  TKINDS.clear();
  TKINDS.D = kerv::makeDate(2, 29, 2024);
  TKINDS.S = "abcde";
  ASSERT_EQ(TKINDS.get(TKINDS_Record::KINDSD), 0);
  EXPECT_EQ(TKINDS.IDFILA, id);

  TORDER.ORDER = "o1";
  TORDER.USER = 7;
  ASSERT_EQ(TORDER.add(), 0) << lastError().driverMessage;
  TORDER.USER = 8;
  ASSERT_EQ(TORDER.put(), 0) << lastError().driverMessage;
  ASSERT_EQ(TORDER.set(TORDER_Record::ORDERKEY), 0);
  ASSERT_EQ(TORDER.next(), 0);
  EXPECT_EQ(TORDER.USER, 8);
}

// The plan a read by the primary key gets on an empty table, as a prepared statement keeps it
// while the table grows: PostgreSQL's generic plan, SQLite's plan.
std::string planOfKeyReadOnEmptyTable(Dialect dialect) {
  const std::string& get =
      planFor(TPLAN_Record::def(), dialect)
          .getSql(planFor(TPLAN_Record::def(), dialect).keyIndex("PLANKEY"), 0);
  Driver& db = connection();
  std::string plan;
  if (dialect == Dialect::Postgres) {
    EXPECT_TRUE(db.exec("SET plan_cache_mode = force_generic_plan")) << db.lastMessage();
    EXPECT_TRUE(db.exec("PREPARE kerv_key_read AS " + get)) << db.lastMessage();
    auto rows = db.query("EXPLAIN EXECUTE kerv_key_read('a', 'b')");
    while (rows && rows->next()) plan += std::string(rows->text(0)) + "\n";
    EXPECT_TRUE(db.exec("DEALLOCATE kerv_key_read")) << db.lastMessage();
    EXPECT_TRUE(db.exec("RESET plan_cache_mode")) << db.lastMessage();
  } else {
    auto rows = db.query("EXPLAIN QUERY PLAN " + get);
    while (rows && rows->next()) plan += std::string(rows->text(rows->columns() - 1)) + "\n";
  }
  return plan;
}

TEST_P(DdlTest, AReadByThePrimaryKeyOfAnEmptyTableIsPlannedOnThatKey) {
  createTables<TPLAN_Record>();
  const std::string plan = planOfKeyReadOnEmptyTable(backend());
  const char* keyIndex = backend() == Dialect::Postgres ? "tplan_pkey" : "sqlite_autoindex_TPLAN_1";
  EXPECT_NE(plan.find(keyIndex), std::string::npos) << plan;
  EXPECT_EQ(plan.find("planbyc"), std::string::npos) << plan;
  EXPECT_EQ(plan.find("PLANBYC"), std::string::npos) << plan;
}

KERV_DB_TEST_SUITE(DdlTest);

}  // namespace
