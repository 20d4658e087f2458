// The kerv program as a user runs it: `kerv init-db` on the test database, twice, and without
// a sub-command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/init_db.h"
#include "outside/zunel/tables.h"
#include "tests/host/host_db_test.h"
#include "tests/host/program_run.h"

namespace {

using kerv::test::ProgramRun;
using ::testing::HasSubstr;
using ::testing::Not;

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

// The demo's Word templates go with its data, never into the working folder: beside an SQLite
// file, in Kerv's data folder for a server; its print policy names that folder.
TEST_P(KervProgramTest, InitDbWritesTheDemoTemplatesWithItsData) {
  namespace fs = std::filesystem;
  std::string data = (fs::temp_directory_path() / "kerv-data.XXXXXX").string();
  ASSERT_NE(::mkdtemp(data.data()), nullptr);
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string kept = old ? old : "";
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string folder = kerv::host::demoTemplateFolder(url());
  ProgramRun run = runKerv({"init-db", "--demo", "--db", url()});
  if (old) {
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(run.exitCode, kerv::host::kExitCreated) << run.err;
  EXPECT_EQ(folder, backend() == kerv::test::Backend::Sqlite
                        ? (fs::path(url()).parent_path() / "plantillas").string()
                        : data + "/kerv/plantillas");
  EXPECT_TRUE(fs::is_regular_file(folder + "/CERTPAGO.DOC")) << folder;
  EXPECT_THAT(run.out, HasSubstr("Plantillas de Word en " + folder + "."));
  ASSERT_EQ(zunel::WDUM.sql("SELECT CARPETA FROM PLT WHERE POLITICA = 'CERTPAGO'"), 0);
  ASSERT_EQ(zunel::WDUM.next(), 0);
  EXPECT_EQ(zunel::WDUM.C1.clip(), folder + "/");
  fs::remove_all(data);
  if (backend() == kerv::test::Backend::Sqlite) fs::remove_all(folder);
}

// Without a sub-command it starts the desktop; without a display it says so and what it offers.
TEST_P(KervProgramTest, WithoutASubCommandOrADisplayItTellsWhatItOffers) {
  ProgramRun run = runKerv({"--db", url()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("kerv init-db [--demo] [--db URL]"));
  EXPECT_THAT(run.err, HasSubstr("no hay una pantalla"));
  EXPECT_EQ(kerv::test::rowCount("VSV"), -1);
}

// The message says it in Spanish and carries the driver's own text after it.
TEST_P(KervProgramTest, ADatabaseThatCannotBeOpenedIsReported) {
  bool sqlite = backend() == kerv::test::Backend::Sqlite;
  ProgramRun run = runKerv(
      {"init-db", "--db",
       sqlite ? "/nonexistent-folder/kerv.db" : "postgresql:///kerv?host=/nonexistent-folder"});
  EXPECT_EQ(run.exitCode, kerv::host::kExitFailed);
  EXPECT_THAT(run.err, HasSubstr("No se pudo inicializar la base de datos: sin conexión con la "
                                 "base de datos: "));
  EXPECT_THAT(run.err, HasSubstr(sqlite ? "unable to open database file" : "/nonexistent-folder"));
  EXPECT_THAT(run.err, Not(HasSubstr("no connection")));
}

KERV_DB_TEST_SUITE(KervProgramTest);

}  // namespace
