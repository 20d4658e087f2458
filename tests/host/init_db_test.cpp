// kerv init-db on an empty database, on one that has the tables, and when the load fails.
#include "host/init_db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "host/demo_data.h"
#include "outside/zunel/registry.h"
#include "platform/data/ddl.h"
#include "platform/data/transaction.h"
#include "tests/host/host_db_test.h"

namespace {

using kerv::host::initDatabase;
using kerv::host::InitDbOptions;
using kerv::host::InitDbOutcome;
using kerv::test::rowCount;
using ::testing::HasSubstr;

class InitDbTest : public kerv::test::DbTest {
 protected:
  static std::map<std::string, std::int64_t> rowsPerTable() {
    std::map<std::string, std::int64_t> rows;
    for (const auto* t : zunel::declaredTables()) rows[t->name] = rowCount(t->name);
    return rows;
  }
};

TEST_P(InitDbTest, CreatesEveryDeclaredTableEmpty) {
  auto result = initDatabase();
  ASSERT_EQ(result.outcome, InitDbOutcome::Created) << result.message;
  for (const auto* t : zunel::declaredTables()) EXPECT_EQ(rowCount(t->name), 0) << t->name;
  EXPECT_THAT(result.message, HasSubstr("Base de datos creada"));
}

TEST_P(InitDbTest, ASecondRunRefusesAndChangesNothing) {
  ASSERT_EQ(initDatabase({.demo = true}).outcome, InitDbOutcome::Created);
  auto before = rowsPerTable();

  for (bool demo : {true, false}) {
    auto again = initDatabase({.demo = demo});
    EXPECT_EQ(again.outcome, InitDbOutcome::AlreadyCreated);
    EXPECT_THAT(again.message, HasSubstr("ya tiene tablas de Kerv"));
    EXPECT_THAT(again.message, HasSubstr("no se ha cambiado nada"));
  }
  EXPECT_EQ(rowsPerTable(), before);
}

TEST_P(InitDbTest, ADatabaseHoldingOneOfTheTablesIsLeftAlone) {
  createTables<zunel::VSV_Record>();
  auto result = initDatabase({.demo = true});
  EXPECT_EQ(result.outcome, InitDbOutcome::AlreadyCreated);
  EXPECT_THAT(result.message, HasSubstr("1 de"));
  EXPECT_EQ(rowCount("VSV"), 0);
  EXPECT_EQ(rowCount("CIG"), -1);
}

// The notes' items are loaded last: without their table every row before them must go too,
// and so must the tables created in the same run.
TEST_P(InitDbTest, AFailingDemoLoadLeavesNothingBehind) {
  InitDbOptions options{.demo = true};
  std::erase(options.tables, &zunel::NDCH_Record::def());

  auto result = initDatabase(options);
  EXPECT_EQ(result.outcome, InitDbOutcome::Failed);
  EXPECT_THAT(result.message, HasSubstr("NDCH"));
  EXPECT_THAT(result.message, HasSubstr("No se ha escrito nada"));
  for (const auto* t : zunel::declaredTables()) EXPECT_EQ(rowCount(t->name), -1) << t->name;

  EXPECT_EQ(initDatabase({.demo = true}).outcome, InitDbOutcome::Created);
}

// A row already there that the demo also brings (the last system variable) stops the load
// inside the caller's transaction; rolling it back leaves only that row.
TEST_P(InitDbTest, ADuplicateRowStopsTheLoadAndTheRollbackLeavesNoDemoRow) {
  ASSERT_EQ(kerv::data::createSchema(zunel::declaredTables()), 0);
  zunel::VSV.clear();
  zunel::VSV.IDVARIABLE = "BctAch:Clasetran";
  ASSERT_EQ(zunel::VSV.add(), 0) << kerv::data::lastError().driverMessage;

  kerv::data::TransactionGuard transaction;
  ASSERT_EQ(transaction.start(1, {"VSV"}), 0);
  EXPECT_EQ(kerv::host::addDemoCompany(kerv::today()), kerv::data::kDuplicateKey);
  EXPECT_THAT(kerv::data::lastError().driverMessage, HasSubstr("VSV"));
  ASSERT_EQ(transaction.rollback(), 0);

  EXPECT_EQ(rowCount("VSV"), 1);
  for (const char* table : {"CPC", "CBT", "PRO", "BCO", "CUPC", "IPF"})
    EXPECT_EQ(rowCount(table), 0) << table;
}

KERV_DB_TEST_SUITE(InitDbTest);

}  // namespace
