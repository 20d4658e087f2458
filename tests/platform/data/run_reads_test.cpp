// Reads kept for a run: the same read again gives what was read first, until the run ends or
// the thread writes the table; other tables are read as always.
#include "platform/data/run_reads.h"

#include <gtest/gtest.h>

#include "platform/types/date.h"
#include "tests/platform/data/test_tables.h"
#include "tests/support/db_test.h"

using namespace kerv::data;

namespace {

class RunReadsTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<TITEM_Record, TLINE_Record>();
    TITEM.clear();
    TITEM.CODE = "A";
    TITEM.NAME = "first";
    ASSERT_EQ(TITEM.add(), 0);
    TLINE.clear();
    TLINE.CODE = "A";
    TLINE.AMOUNT = 1;
    ASSERT_EQ(TLINE.add(), 0);
  }
  // Another user changes the rows.
  void changeElsewhere(const char* name, double amount) {
    auto other = connect(url());
    ASSERT_TRUE(other->exec("UPDATE TITEM SET NAME = '" + std::string(name) +
                            "'; UPDATE TLINE SET AMOUNT = " + std::to_string(amount)))
        << other->lastMessage();
  }
  static std::string name() {
    TITEM.CODE = "A";
    EXPECT_EQ(TITEM.get(TITEM.ITEMCODE), 0);
    return TITEM.NAME.clip();
  }
  static std::string filtered() {
    EXPECT_EQ(TITEM.setFilter("TITEM.CODE = 'A'", TITEM.ITEMCODE), 0);
    EXPECT_EQ(TITEM.next(), 0);
    return TITEM.NAME.clip();
  }
};

TEST_P(RunReadsTest, KeptTablesAreReadOnceOthersAlways) {
  {
    RunReads reads({"TITEM"});
    EXPECT_EQ(name(), "first");
    EXPECT_EQ(filtered(), "first");
    changeElsewhere("second", 2);
    EXPECT_EQ(name(), "first") << "kept for the run";
    EXPECT_EQ(filtered(), "first");
    ASSERT_EQ(TLINE.sql("SELECT * FROM TLINE"), 0);
    ASSERT_EQ(TLINE.next(), 0);
    EXPECT_EQ(TLINE.AMOUNT, 2) << "a table the run does not keep";
    {
      RunReads inner({"TLINE"});
      EXPECT_EQ(name(), "first") << "the outer run's list holds";
    }
    EXPECT_EQ(name(), "first");
  }
  EXPECT_EQ(name(), "second") << "nothing is kept after the run";
}

TEST_P(RunReadsTest, WritingAKeptTableForgetsItsReads) {
  RunReads reads({"TITEM"});
  EXPECT_EQ(name(), "first");
  TITEM.NAME = "own";
  ASSERT_EQ(TITEM.put(), 0);
  EXPECT_EQ(name(), "own");
  ASSERT_EQ(TLINE.sql("UPDATE TITEM SET NAME = ? WHERE TITEM.CODE = ?", {"bound", "A"}), 0);
  EXPECT_EQ(name(), "bound");
  changeElsewhere("second", 2);
  EXPECT_EQ(name(), "bound");
}

// A get the run repeats gives the row as its first read gave it, every field of the buffer
// set as then whatever it holds meanwhile; a key of other values reads its own row, a key
// without a row stays without one and leaves the buffer as it was; and the row so read can be
// written back by its key.
TEST_P(RunReadsTest, AGetTheRunRepeatsGivesTheWholeRowAsFirstRead) {
  TITEM.clear();
  TITEM.CODE = "B";
  TITEM.NAME = "second item";
  TITEM.QTY = 7;
  TITEM.PRICE = 2.5;
  TITEM.FECHA = kerv::makeDate(3, 4, 2031);
  ASSERT_EQ(TITEM.add(), 0);
  RunReads reads({"TITEM"});
  for (int round = 0; round < 2; ++round) {
    TITEM.clear();
    TITEM.NAME = "stale";
    TITEM.QTY = 99;
    TITEM.CODE = "B";
    ASSERT_EQ(TITEM.get(TITEM.ITEMCODE), 0) << "round " << round;
    EXPECT_EQ(TITEM.NAME.clip(), "second item");
    EXPECT_EQ(TITEM.QTY, 7);
    EXPECT_EQ(TITEM.PRICE, 2.5);
    EXPECT_EQ(TITEM.FECHA, kerv::makeDate(3, 4, 2031));
    EXPECT_EQ(name(), "first") << "round " << round;
    TITEM.CODE = "Z";
    TITEM.NAME = "kept in the buffer";
    EXPECT_EQ(TITEM.get(TITEM.ITEMCODE), kNotFound) << "round " << round;
    EXPECT_EQ(TITEM.NAME.clip(), "kept in the buffer");
  }
  TITEM.CODE = "B";
  ASSERT_EQ(TITEM.get(TITEM.ITEMCODE), 0);
  TITEM.QTY = 8;
  ASSERT_EQ(TITEM.put(), 0);
  TITEM.clear();
  TITEM.CODE = "B";
  ASSERT_EQ(TITEM.get(TITEM.ITEMCODE), 0);
  EXPECT_EQ(TITEM.QTY, 8) << "the write forgot what was kept";
  EXPECT_EQ(name(), "first");
}

// What is worked out from kept rows holds while the generation stays: a write to a table the
// run does not keep leaves it, a write to a kept one, a new run and the run's end change it.
TEST_P(RunReadsTest, TheGenerationChangesWhenKeptRowsMayHaveChanged) {
  EXPECT_EQ(runReadsGeneration(), 0u);
  std::uint64_t first = 0;
  {
    RunReads reads({"TITEM"});
    first = runReadsGeneration();
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(runKeeps("titem"));
    EXPECT_FALSE(runKeeps("TLINE"));
    EXPECT_EQ(name(), "first");
    TLINE.CODE = "B";
    ASSERT_EQ(TLINE.add(), 0);
    ASSERT_EQ(TLINE.sql("DELETE FROM TLINE WHERE TLINE.CODE = ?", {"B"}), 0);
    EXPECT_EQ(runReadsGeneration(), first) << "a table the run does not keep";
    ASSERT_EQ(TLINE.sql("UPDATE TITEM SET NAME = ? WHERE TITEM.CODE = ?", {"own", "A"}), 0);
    EXPECT_NE(runReadsGeneration(), first);
  }
  EXPECT_EQ(runReadsGeneration(), 0u);
  RunReads again({"TITEM"});
  EXPECT_NE(runReadsGeneration(), first) << "a new run never takes an earlier run's number";
}

KERV_DB_TEST_SUITE(RunReadsTest);

}  // namespace
