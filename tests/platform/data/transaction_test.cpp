// Transactions over tables: commit, rollback, failing steps inside a unit, the wait for
// tables another connection holds.
#include "platform/data/transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "tests/platform/data/test_tables.h"
#include "tests/support/db_test.h"

using namespace kerv::data;

namespace {

class TransactionTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<TITEM_Record, TLINE_Record>();
  }
  static int addItem(const char* code) {
    TITEM.clear();
    TITEM.CODE = code;
    return TITEM.add();
  }
};

TEST_P(TransactionTest, RollbackLeavesNoRowAndCommitKeepsThem) {
  ASSERT_EQ(logout(1, {"TITEM", "TLINE"}), 0) << lastError().driverMessage;
  EXPECT_TRUE(inTransaction());
  ASSERT_EQ(addItem("A"), 0);
  ASSERT_EQ(rollback(), 0);
  EXPECT_FALSE(inTransaction());
  EXPECT_EQ(TITEM.records(), 0);

  {
    TransactionGuard unit;
    ASSERT_EQ(unit.start(1, {"TITEM"}), 0);
    ASSERT_EQ(addItem("B"), 0);
  }  // neither committed nor rolled back: rolled back
  EXPECT_FALSE(inTransaction());
  EXPECT_EQ(TITEM.records(), 0);

  ASSERT_EQ(logout(1, {"TITEM"}), 0);
  ASSERT_EQ(addItem("C"), 0);
  ASSERT_EQ(commit(), 0);
  EXPECT_EQ(TITEM.records(), 1);
}

// A read transaction ends with its scope and leaves no transaction behind, so a unit can start
// after it; inside a unit it neither commits nor ends the unit, whose rollback still undoes it.
TEST_P(TransactionTest, AReadTransactionEndsWithItsScopeAndLeavesAUnitOpen) {
  ASSERT_EQ(addItem("A"), 0);
  {
    const ReadTransaction reads;
    EXPECT_EQ(inTransaction(), backend() == kerv::test::Backend::Sqlite);
    EXPECT_EQ(TITEM.records(), 1);
    TITEM.CODE = "A";
    EXPECT_EQ(TITEM.get(TITEM.ITEMCODE), 0);
  }
  EXPECT_FALSE(inTransaction());
  ASSERT_EQ(logout(1, {"TITEM"}), 0) << lastError().driverMessage;
  ASSERT_EQ(addItem("B"), 0);
  {
    const ReadTransaction reads;
    EXPECT_EQ(TITEM.records(), 2);
  }
  EXPECT_TRUE(inTransaction());
  ASSERT_EQ(rollback(), 0);
  EXPECT_EQ(TITEM.records(), 1);
}

TEST_P(TransactionTest, FailedStepLeavesTheUnitToTheCaller) {
  ASSERT_EQ(logout(1, {"TITEM"}), 0);
  ASSERT_EQ(addItem("A"), 0);
  EXPECT_EQ(TITEM.sql("UPDATE NOSUCH SET X = 1"), kDriverError);
  EXPECT_FALSE(lastError().driverMessage.empty());
  EXPECT_EQ(addItem("A"), kDuplicateKey);
  // The unit is still open and the steps go on.
  EXPECT_TRUE(inTransaction());
  ASSERT_EQ(addItem("B"), 0) << lastError().driverMessage;
  ASSERT_EQ(commit(), 0);
  EXPECT_EQ(TITEM.records(), 2);
}

TEST_P(TransactionTest, TableHeldByAnotherConnectionMakesTheWaitRunOut) {
  std::promise<void> held, done;
  std::future<void> release = done.get_future();
  std::thread other([&] {
    EXPECT_EQ(logout(5, {"TITEM"}), 0) << lastError().driverMessage;
    EXPECT_EQ(addItem("OTHER"), 0);
    held.set_value();
    release.wait();
    rollback();
    closeThreadConnection();
  });
  held.get_future().wait();

  auto start = std::chrono::steady_clock::now();
  int rc = logout(1, {"TLINE", "TITEM"});
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(rc, 0);
  EXPECT_EQ(lastError().code, kDriverError);
  EXPECT_FALSE(lastError().driverMessage.empty());
  EXPECT_GE(waited, 0.8);
  EXPECT_LE(waited, 3.0);
  EXPECT_FALSE(inTransaction());

  done.set_value();
  other.join();
  EXPECT_EQ(TITEM.records(), 0);
}

TEST_P(TransactionTest, HeldTablesStayOpenToMaintenanceAndToOtherTables) {
  if (backend() == kerv::test::Backend::Sqlite) GTEST_SKIP() << "one write lock for all tables";
  ASSERT_EQ(logout(1, {"TITEM"}), 0);
  ASSERT_EQ(addItem("A"), 0);
  auto other = connect(url());
  // What autovacuum does; a table lock of the unit would make it wait.
  for (const char* maintenance : {"SET lock_timeout = '500ms'", "ANALYZE titem", "VACUUM titem"})
    EXPECT_TRUE(other->exec(maintenance)) << maintenance << ": " << other->lastMessage();
  EXPECT_TRUE(other->lockTables({"TLINE"}, 1)) << other->lastMessage();
  EXPECT_TRUE(other->rollback());
  ASSERT_EQ(commit(), 0);
}

KERV_DB_TEST_SUITE(TransactionTest);

}  // namespace
