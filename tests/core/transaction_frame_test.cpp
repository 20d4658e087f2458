// Units of work: all their rows or nothing, one log line per failed step, and the wait for
// tables another user holds.
#include "core/transaction_frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "tests/core/log_folder.h"
#include "tests/support/db_test.h"

namespace {

namespace core = kerv::core;
namespace data = kerv::data;
using core::SqlStatement;

class UnitOfWorkTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the tables would be created on a failed connection.
    if (HasFatalFailure()) return;
    createTables<zunel::VSV_Record, zunel::FCTI_Record>();
    core::ResetProcessLog();
  }
  // Fills the shared VSV record and returns the result of the add, 0 when the row was written.
  static int addVariable(const char* id) {
    zunel::VSV.clear();
    zunel::VSV.IDVARIABLE = id;
    return zunel::VSV.add();
  }
  static int addInstalment(const char* key) {
    zunel::FCTI.clear();
    zunel::FCTI.CNSFCT = key;
    // The number is fixed, so a second call with the same key is a duplicate and is refused.
    zunel::FCTI.N_CUOTA = 1;
    return zunel::FCTI.add();
  }
  // A unit that writes one variable and, with `fail`, an instalment twice.
  static bool writeUnit(std::uint8_t& errorFlag, const char* id) {
    core::UnitOfWork unit(errorFlag);
    // True comes back only when the tables were obtained and the unit committed; a refused start
    // writes nothing.
    if (!unit.start({"VSV", "FCTI"})) return false;
    if (addVariable(id) != 0) unit.fail("ERROR AL CREAR VSV " + std::string(id));
    return unit.finish();
  }
  kerv::test::LogFolder log_;
};

TEST_P(UnitOfWorkTest, TwoFailedStepsWriteTwoLinesAndNothingRemains) {
  // Set to 1 beforehand to show that building a unit clears it.
  std::uint8_t errorFlag = 1;
  {
    core::UnitOfWork unit(errorFlag);
    EXPECT_EQ(errorFlag, 0);
    ASSERT_TRUE(unit.start({"VSV", "FCTI"}));
    ASSERT_EQ(addVariable("V1"), 0);
    // run reports the failure itself, with the statement in the log line. For a failed add the
    // caller has to call fail, as below.
    EXPECT_NE(unit.run(zunel::WDUM, SqlStatement("UPDATE NOSUCH SET A = 1")), 0);
    ASSERT_EQ(addInstalment("F1"), 0) << "steps go on after a failure";
    if (addInstalment("F1") != 0) unit.fail("ERROR AL CREAR FCTI F1 1");
    EXPECT_FALSE(unit.finish());
    EXPECT_FALSE(data::inTransaction());
  }
  EXPECT_EQ(errorFlag, 1);
  // Read after the unit is destroyed: two failures gave two lines, and neither finish nor the
  // destructor added another.
  const auto lines = log_.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("ERROR EN SENTENCIA SQL UPDATE NOSUCH SET A = 1 ", 0), 0u) << lines[0];
  // The driver's own message follows the statement. Its words depend on the database, so the test
  // asks only that there are some.
  EXPECT_GT(lines[0].size(), std::string("ERROR EN SENTENCIA SQL UPDATE NOSUCH SET A = 1 ").size());
  EXPECT_EQ(lines[1], "ERROR AL CREAR FCTI F1 1");
  EXPECT_EQ(zunel::VSV.records(), 0);
  EXPECT_EQ(zunel::FCTI.records(), 0);
}

TEST_P(UnitOfWorkTest, StatementThatFailedUnreportedNeverLeavesTheUnitHalfWritten) {
  std::uint8_t errorFlag = 0;
  core::UnitOfWork unit(errorFlag);
  ASSERT_TRUE(unit.start({"VSV", "FCTI"}));
  ASSERT_EQ(addVariable("V1"), 0);
  // Sent straight through the table and not through unit.run, so the unit is never told of the
  // failure.
  EXPECT_NE(zunel::WDUM.sql("UPDATE NOSUCH SET A = 1"), 0);  // no step reports it
  // PostgreSQL refuses further statements in a failed transaction until it is rolled back, at
  // least to a savepoint, so this add also proves that such a return took place.
  ASSERT_EQ(addVariable("V2"), 0) << data::lastError().driverMessage;
  if (backend() == kerv::test::Backend::Postgres) {
    // The failure undid the unit back to its start (one savepoint per unit, none per
    // statement): it must not commit what is left.
    EXPECT_FALSE(unit.finish());
    // V1 was undone with the failure and V2 written after it; a commit would have kept V2 alone.
    EXPECT_EQ(zunel::VSV.records(), 0);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].rfind("ERROR EN SENTENCIA SQL COMMIT ", 0), 0u) << log_.lines()[0];
  } else {
    // The failed statement undid only itself.
    EXPECT_TRUE(unit.finish());
    EXPECT_EQ(zunel::VSV.records(), 2);
  }
}

TEST_P(UnitOfWorkTest, UnitWithoutFailuresCommits) {
  std::uint8_t errorFlag = 0;
  EXPECT_TRUE(writeUnit(errorFlag, "V1"));
  EXPECT_EQ(errorFlag, 0);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(zunel::VSV.records(), 1);
}

TEST_P(UnitOfWorkTest, UnitLeftByAnExceptionIsRolledBack) {
  std::uint8_t errorFlag = 0;
  EXPECT_THROW(
      {
        core::UnitOfWork unit(errorFlag);
        ASSERT_TRUE(unit.start({"VSV"}));
        ASSERT_EQ(addVariable("V1"), 0);
        throw std::runtime_error("cannot continue");
      },
      std::runtime_error);
  // The exception left the block before finish, so the unit's destructor did the rollback.
  EXPECT_FALSE(data::inTransaction());
  EXPECT_EQ(zunel::VSV.records(), 0);
}

TEST_P(UnitOfWorkTest, RefusedCommitIsAFailedStep) {
  // A deferred check: the database refuses the unit only when it commits.
  ASSERT_TRUE(data::connection().exec(
      "CREATE TABLE TPARENT (ID INTEGER PRIMARY KEY);"
      "CREATE TABLE TCHILD (PARENT INTEGER REFERENCES TPARENT (ID) DEFERRABLE INITIALLY DEFERRED)"))
      << data::connection().lastMessage();
  if (backend() == kerv::test::Backend::Sqlite) {
    // SQLite checks foreign keys only when told to, and ignores this setting inside a transaction,
    // so it must come before the unit starts.
    ASSERT_TRUE(data::connection().exec("PRAGMA foreign_keys = ON"));
  }
  std::uint8_t errorFlag = 0;
  core::UnitOfWork unit(errorFlag);
  ASSERT_TRUE(unit.start({"VSV"}));
  ASSERT_EQ(addVariable("V1"), 0);
  // No parent 7 exists, yet the insert succeeds because the check waits for the commit.
  ASSERT_EQ(unit.run(zunel::WDUM, SqlStatement("INSERT INTO TCHILD (PARENT) VALUES (7)")), 0)
      << data::lastError().driverMessage;
  EXPECT_FALSE(unit.finish());
  EXPECT_EQ(errorFlag, 1);
  EXPECT_FALSE(data::inTransaction());
  const auto lines = log_.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("ERROR EN SENTENCIA SQL COMMIT ", 0), 0u) << lines[0];
  // V1 was valid by itself but goes with the refused commit.
  EXPECT_EQ(zunel::VSV.records(), 0);
}

TEST_P(UnitOfWorkTest, TablesHeldByAnotherUserEndTheRunAndWriteNothing) {
  std::uint8_t errorFlag = 0;
  ASSERT_TRUE(writeUnit(errorFlag, "BEFORE"));

  // Two signals fix the order: held says the other user has the table, released lets that user go
  // once the attempt is over.
  std::promise<void> held, released;
  std::thread otherUser([&, done = released.get_future()] {
    // Holding one of the two tables the unit asks for is enough to stop it.
    EXPECT_EQ(data::logout(5, {"FCTI"}), 0) << data::lastError().driverMessage;
    EXPECT_EQ(addInstalment("OTHER"), 0);
    held.set_value();
    done.wait();
    // Undoes the OTHER instalment, which is why FCTI is empty at the end.
    data::rollback();
    data::closeThreadConnection();
  });
  held.get_future().wait();

  kerv::headless::ScriptedUser user;
  const auto started = std::chrono::steady_clock::now();
  auto run = user.start([] {
    std::uint8_t flag = 0;
    return writeUnit(flag, "DURING") ? 1 : 0;
  });
  const kerv::ui::Message m = user.expectMessage();
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(m.text, "El proceso esta siendo usado, espere un momento y vuelva a generar");
  EXPECT_EQ(m.caption, "No puede realizar el proceso");
  EXPECT_EQ(m.icon, kerv::ui::Warning);
  // The unit must wait a while for the table before it gives up, not refuse at once.
  EXPECT_GE(waited, 0.8);
  user.answer(kerv::ui::OK);
  EXPECT_EQ(user.waitReturn(run), 0);

  // Let go only after the run has returned, so the table was held during the whole attempt.
  released.set_value();
  otherUser.join();
  zunel::VSV.IDVARIABLE = "BEFORE";
  EXPECT_EQ(zunel::VSV.get(zunel::VSV.VSVLLAVE), 0);
  EXPECT_EQ(zunel::VSV.records(), 1);
  EXPECT_EQ(zunel::FCTI.records(), 0);
  // Tables in use are told to the user in a message and are not logged as a failed step.
  EXPECT_TRUE(log_.lines().empty());
}

KERV_DB_TEST_SUITE(UnitOfWorkTest);

}  // namespace
