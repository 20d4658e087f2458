// The kerv program as a user runs it: `kerv init-db` on the test database, twice, and without
// a sub-command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/init_db.h"
#include "tests/host/host_db_test.h"
#include "tests/host/program_run.h"

namespace {

using kerv::test::ProgramRun;
using ::testing::HasSubstr;

std::filesystem::path kervProgram() { return kerv::test::builtProgram("host/kerv"); }

ProgramRun runKerv(const std::vector<std::string>& args) {
  return kerv::test::runProgram(kervProgram(), args);
}

class KervProgramTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(kervProgram().empty()) << "the kerv program is not built";
  }
};

TEST_P(KervProgramTest, InitDbWithDemoCreatesTheDatabaseOnceOnly) {
  ProgramRun first = runKerv({"init-db", "--demo", "--db", url()});
  EXPECT_EQ(first.exitCode, kerv::host::kExitCreated) << first.err;
  EXPECT_THAT(first.out, HasSubstr("Comercializadora Andina S.A.S."));
  EXPECT_EQ(kerv::test::rowCount("CPC"), 12);

  ProgramRun second = runKerv({"--db", url(), "init-db"});
  EXPECT_EQ(second.exitCode, kerv::host::kExitAlreadyCreated);
  EXPECT_THAT(second.err, HasSubstr("no se ha cambiado nada"));
  EXPECT_EQ(kerv::test::rowCount("CPC"), 12);
}

// Without a sub-command it starts the desktop; without a display it says so and what it offers.
TEST_P(KervProgramTest, WithoutASubCommandOrADisplayItTellsWhatItOffers) {
  ProgramRun run = runKerv({"--db", url()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("kerv init-db [--demo] [--db URL]"));
  EXPECT_THAT(run.err, HasSubstr("no hay una pantalla"));
  EXPECT_EQ(kerv::test::rowCount("VSV"), -1);
}

// The message carries the driver's own text.
TEST_P(KervProgramTest, ADatabaseThatCannotBeOpenedIsReported) {
  bool sqlite = backend() == kerv::test::Backend::Sqlite;
  ProgramRun run = runKerv(
      {"init-db", "--db",
       sqlite ? "/nonexistent-folder/kerv.db" : "postgresql:///kerv?host=/nonexistent-folder"});
  EXPECT_EQ(run.exitCode, kerv::host::kExitFailed);
  EXPECT_THAT(run.err, HasSubstr("No se pudo inicializar la base de datos: "));
  EXPECT_THAT(run.err, HasSubstr(sqlite ? "unable to open database file" : "/nonexistent-folder"));
}

KERV_DB_TEST_SUITE(KervProgramTest);

}  // namespace
