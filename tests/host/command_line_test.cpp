// The kerv program's command line as a user meets it: help and errors in Spanish, the
// version, a bad argument, and `kerv play` with the databases and files a user gives it.
#include "host/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/play.h"
#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;
using kerv::test::ProgramRun;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the built program with these arguments and returns its exit code, output and error text, so
// the tests that use it judge what a user gets and not what a function returns.
ProgramRun runKerv(const std::vector<std::string>& args) {
  return kerv::test::runProgram(kerv::test::builtProgram("host/kerv"), args);
}

TEST(KervCommandLine, HelpAndErrorsSpeakSpanish) {
  ProgramRun help = runKerv({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // The phrases that must be absent matter as much as the Spanish ones: a part of the help left in
  // English would show one of them.
  EXPECT_THAT(help.out, AllOf(HasSubstr("Uso: kerv [OPCIONES] [SUBCOMANDO]"),
                              HasSubstr("Muestra esta ayuda y termina"), HasSubstr("--version"),
                              HasSubstr("init-db"), Not(HasSubstr("Usage")),
                              Not(HasSubstr("Print this help"))));

  for (const char* sub : {"init-db", "play"}) {
    ProgramRun subHelp = runKerv({sub, "--help"});
    EXPECT_EQ(subHelp.exitCode, 0) << sub;
    EXPECT_THAT(subHelp.out, AllOf(HasSubstr("--db URL"), HasSubstr("(por omisión: kerv.db"),
                                   Not(HasSubstr("REQUIRED")), Not(HasSubstr("TEXT "))))
        << sub;
  }

  ProgramRun version = runKerv({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, kerv::host::versionText() + "\n");

  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  // Each row is refused with the same exit code. The last two differ on purpose: --db with nothing
  // after it lacks its value, while --db with an empty text has one, which is then refused for
  // naming no database.
  for (const Case& c : std::vector<Case>{
           {{"--nada"}, "kerv: Argumento no reconocido: --nada\n"},
           {{"play"}, "kerv: Falta el argumento obligatorio ARCHIVO\n"},
           {{"play", "a.kerv", "--step-limit", "mucho"}, "kerv: Valor no válido"},
           {{"init-db", "--db"}, "kerv: Falta el valor de la opción --db\n"},
           {{"init-db", "--db", ""}, "falta el nombre de la base de datos"},
       }) {
    ProgramRun bad = runKerv(c.args);
    EXPECT_EQ(bad.exitCode, kerv::host::kExitBadArgument) << c.args.front() << bad.err;
    EXPECT_THAT(bad.err, AllOf(HasSubstr(c.said), HasSubstr("Use «kerv --help»"))) << c.args.back();
    // Errors go to the error stream alone, so output that is piped elsewhere stays empty.
    EXPECT_EQ(bad.out, "");
  }
}

// The password travels in this environment variable, and the command line carries just the
// variable's name.
constexpr const char* kPasswordVariable = "KERV_TEST_COMMAND_LINE_PASSWORD";

// `kerv play` run in a folder of its own, as an operator runs it from there.
class PlayFromAFolder : public ::testing::Test {
 protected:
  // The process id keeps runs at the same time apart, and the first remove_all clears what an
  // earlier process with the same id may have left. The old working folder is saved before the
  // change, since TearDown goes back to it.
  void SetUp() override {
    kept_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("kerv-play-cli-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
    std::ofstream("s.kerv") << "start KERV:WINPRUEBAESCENARIO\n"
                               "window \"Ventana de Prueba\"\n"
                               "close\n"
                               "expect end cancelled\n";
    ::setenv(kPasswordVariable, "clave-de-prueba-1", 1);
  }
  void TearDown() override {
    ::unsetenv(kPasswordVariable);
    // The process leaves the folder before deleting it, so that it does not stay in a working
    // folder that no longer exists.
    fs::current_path(kept_);
    fs::remove_all(folder_);
  }
  // Puts play first and the password option last around the test's own arguments. It runs
  // tests/kerv_scenario_host, not the host/kerv that runKerv starts.
  static ProgramRun play(std::vector<std::string> args) {
    args.insert(args.begin(), "play");
    args.insert(args.end(), {"--password-env", kPasswordVariable});
    return kerv::test::runProgram(kerv::test::builtProgram("tests/kerv_scenario_host"), args);
  }

  fs::path kept_;
  fs::path folder_;
};

// The three runs depend on their order: the first creates nueva.db, the second opens it again, and
// the third must refuse to make a fresh demo over it.
TEST_F(PlayFromAFolder, ARelativeDatabaseIsAFileOfTheFolderItRunsIn) {
  ProgramRun made = play({"s.kerv", "--fresh-demo", "--db", "nueva.db"});
  EXPECT_EQ(made.exitCode, kerv::host::kPlayPassed) << made.out << made.err;
  EXPECT_TRUE(fs::exists(folder_ / "nueva.db")) << "the new database is kept";

  // The same file again, signed in as "demo": user names compare without case.
  ProgramRun again = play({"s.kerv", "--db", "nueva.db", "--user", "demo"});
  EXPECT_EQ(again.exitCode, kerv::host::kPlayPassed) << again.out << again.err;

  ProgramRun refused = play({"s.kerv", "--fresh-demo", "--db", "nueva.db"});
  EXPECT_EQ(refused.exitCode, kerv::host::kPlayNoDatabase);
  EXPECT_THAT(refused.err, HasSubstr("nueva.db ya existe"));
}

TEST_F(PlayFromAFolder, AMissingOrBrokenDatabaseIsNamedAsSuch) {
  ProgramRun missing = play({"s.kerv", "--db", "no-esta.db", "--user", "DEMO"});
  EXPECT_EQ(missing.exitCode, kerv::host::kPlayNoDatabase);
  // The argument was relative, but the message gives the full path, which shows the user where the
  // program looked.
  EXPECT_THAT(missing.err,
              HasSubstr("No existe la base de datos " + (folder_ / "no-esta.db").string()));
  // Looking for a database must not leave a new empty file under the mistyped name.
  EXPECT_FALSE(fs::exists(folder_ / "no-esta.db"));

  // The file exists but holds 8192 letters, so it gets past the check for a missing file. The
  // failure must then be told as one of the database, not as a wrong user or password.
  std::ofstream("rota.db") << std::string(8192, 'x');
  ProgramRun broken = play({"s.kerv", "--db", "rota.db", "--user", "DEMO"});
  EXPECT_NE(broken.exitCode, kerv::host::kPlayPassed);
  EXPECT_THAT(broken.err, AllOf(HasSubstr("base de datos"), HasSubstr("not a database"),
                                Not(HasSubstr("Usuario o clave no válidos"))));
}

TEST_F(PlayFromAFolder, AFolderOrAHugeBadLineIsNoScenario) {
  fs::create_directory("carpeta");
  ProgramRun folder = play({"carpeta", "--fresh-demo"});
  EXPECT_EQ(folder.exitCode, kerv::host::kPlayBadScenario);
  EXPECT_THAT(folder.err, HasSubstr("carpeta: es una carpeta, no un archivo de escenario"));
  EXPECT_THAT(folder.out, Not(HasSubstr("passed")));

  std::ofstream("grande.kerv") << std::string(10 << 20, 'x') << "\n";
  ProgramRun huge = play({"grande.kerv", "--fresh-demo"});
  EXPECT_EQ(huge.exitCode, kerv::host::kPlayBadScenario);
  EXPECT_LT(huge.err.size(), 1000u) << "the line is not echoed whole";
  EXPECT_THAT(huge.err, HasSubstr("grande.kerv:1: "));
}

}  // namespace
