// The kerv program as a user runs it: `kerv init-db` on the test database, twice, and without
// a sub-command.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/init_db.h"
#include "tests/host/host_db_test.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The program, looked for in the build folder that holds this test program (build/host/kerv
// beside build/tests/...).
fs::path kervProgram() {
  for (fs::path dir = fs::read_symlink("/proc/self/exe").parent_path(); dir != dir.root_path();
       dir = dir.parent_path())
    if (fs::path candidate = dir / "host" / "kerv"; fs::exists(candidate)) return candidate;
  return {};
}

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with the arguments, without a shell, capturing what it prints.
ProgramRun runKerv(const std::vector<std::string>& args) {
  fs::path program = kervProgram();
  fs::path outFile = fs::temp_directory_path() / ("kerv-out-" + std::to_string(::getpid()));
  fs::path errFile = fs::temp_directory_path() / ("kerv-err-" + std::to_string(::getpid()));
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) == 0 &&
      ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  posix_spawn_file_actions_destroy(&files);
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return run;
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

TEST_P(KervProgramTest, WithoutASubCommandItTellsWhatItOffers) {
  ProgramRun run = runKerv({"--db", url()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.out, HasSubstr("kerv init-db [--demo] [--db URL]"));
  EXPECT_THAT(run.out, HasSubstr("La interfaz de escritorio llegará más adelante."));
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
