// `kerv play` as an operator runs it: signing in first, the scenario checked before it runs,
// rights gating the windows, and a step that waits too long showing the screen.
#include "host/play.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/init_db.h"
#include "host/sign_in.h"
#include "tests/host/host_db_test.h"
#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the scenario test host as a child process and judges it by its exit code, its printed text
// and the rows it leaves in the database. SetUp loads the demo company with a fresh password;
// play() then writes a scenario to a temporary file and runs it for a given user. Mistakes found
// while checking the file go to the error stream and leave the output empty, while the results of
// steps go to the output. The child works on the database at url(), which the test reads back
// through its own connection.
constexpr const char* kPasswordVariable = "KERV_TEST_PLAY_PASSWORD";

// A scenario that leaves a trace in the database when it runs.
constexpr const char* kWritesARow =
    "start KERV:WINPRUEBAESCENARIO\n"
    "window \"Ventana de Prueba\"\n"
    "set \"?LOC:CODIGO\" \"TRAZA\"\n"
    "press \"?Guardar\"\n"
    "expect end completed\n";

// Keeps the demo password and the scenario's path for the length of one test. The static program()
// finds the host that play() starts.
class PlayTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(program().empty()) << "the scenario test host is not built";
    // Made anew for each test and given to initDatabase, so that DEMO can sign in with a password
    // the test knows.
    password_ = kerv::host::generatePassword();
    ASSERT_EQ(kerv::host::initDatabase({.demo = true, .demoPassword = password_}).outcome,
              kerv::host::InitDbOutcome::Created);
    // The process id in the name keeps test programs running at the same time from overwriting
    // each other's scenario.
    scenario_ =
        fs::temp_directory_path() / ("kerv-play-test-" + std::to_string(::getpid()) + ".kerv");
  }
  void TearDown() override {
    fs::remove(scenario_);
    ::unsetenv(kPasswordVariable);
    DbTest::TearDown();
  }
  static fs::path program() { return kerv::test::builtProgram("tests/kerv_scenario_host"); }

  // Writes the scenario, replacing the one before, and runs it. The password travels in an
  // environment variable, which the child inherits; the command line carries only the variable's
  // name.
  kerv::test::ProgramRun play(const std::string& text, const std::string& user,
                              const std::string& password) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // child opens it.
    std::ofstream(scenario_) << text;
    ::setenv(kPasswordVariable, password.c_str(), 1);
    return kerv::test::runProgram(program(), {"play", scenario_.string(), "--db", url(), "--user",
                                              user, "--password-env", kPasswordVariable});
  }
  // The value kWritesARow leaves behind: TRAZA once it has run. scalar() also gives "" when there
  // is no such row, so "" means that the scenario left no trace.
  std::string trace() {
    return kerv::test::scalar("SELECT DATO FROM VSV WHERE IDVARIABLE = 'RPT:Logo'");
  }

  std::string password_;
  fs::path scenario_;
};

TEST_P(PlayTest, AWrongPasswordRunsNothing) {
  kerv::test::ProgramRun run = play(kWritesARow, "DEMO", password_ + "x");
  EXPECT_EQ(run.exitCode, kerv::host::kPlaySignInRefused);
  EXPECT_THAT(run.err, HasSubstr("Usuario o clave no válidos"));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(trace(), "");

  // The same scenario with the right password, which shows that the password alone stopped the
  // first run. Its five lines are five steps, hence 5 passed.
  run = play(kWritesARow, "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayPassed) << run.out << run.err;
  EXPECT_THAT(run.out, HasSubstr("\n5 passed, 0 failed\n"));
  EXPECT_EQ(trace(), "TRAZA");
}

// A user with no right on the procedure does not get its window; with the right, he does.
TEST_P(PlayTest, RightsGateTheWindows) {
  ASSERT_EQ(
      kerv::host::createUser(
          {.id = "ANA", .name = "Ana", .group = "CONT", .company = "01", .site = "001"}, password_),
      0);
  // This scenario expects the refusal, so kPlayPassed below means that the procedure ended
  // cancelled and its window never opened.
  const std::string refused =
      "start KERV:WINPRUEBAESCENARIO\n"
      "expect end cancelled\n"
      "expect no window \"Ventana de Prueba\"\n";
  kerv::test::ProgramRun run = play(refused, "ANA", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayPassed) << run.out << run.err;

  // Gives ANA the right on the procedure straight in the table. Nothing else changes between the
  // two runs, so the window opening in the second one is due to this row.
  ASSERT_TRUE(kerv::data::connection().exec(
      "INSERT INTO VKDER (IDUSUARIO, APLICACION, PROCESO, PERMITIDO, A_ADI, A_MOD, A_BOR, "
      "A_VERONLY) VALUES ('ANA', 'KERV', 'Kerv:WinPruebaEscenario', 1, 1, 1, 1, 0)"));
  run = play(kWritesARow, "ANA", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayPassed) << run.out << run.err;
  EXPECT_EQ(trace(), "TRAZA");
}

// The fourth step waits 300 for a window that does not open, because the message box from ?Saludar
// is still unanswered. Three steps pass, one fails and "answer yes" is not run, which makes up the
// five. The printed screen must show the current window, its controls and the open message box.
TEST_P(PlayTest, ATimeoutFailsTheStepAndShowsTheScreen) {
  kerv::test::ProgramRun run = play(
      "start KERV:WINPRUEBAESCENARIO\n"
      "window \"Ventana de Prueba\"\n"
      "press \"?Saludar\"\n"
      "window \"Otra Ventana\" within 300\n"
      "answer yes\n",
      "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayFailed);
  EXPECT_THAT(run.out, HasSubstr("FAIL    4  window \"Otra Ventana\" within 300\n"));
  EXPECT_THAT(run.out, HasSubstr("window \"Ventana de Prueba\" (current)"));
  EXPECT_THAT(run.out, HasSubstr("?Saludar button \"Saludar\""));
  EXPECT_THAT(run.out, HasSubstr("message box \"Prueba\": \"Hola |¿Continuar?\""));
  EXPECT_THAT(run.out, HasSubstr("1 step not run\n3 passed, 1 failed\n"));
}

// A failed expectation is reported and the run goes on to the next; the run fails.
TEST_P(PlayTest, EveryFailedExpectationIsReportedAndFailsTheRun) {
  // Three steps on four lines, since the row line belongs to the query above it. The number
  // printed with a result is therefore the line's and not the step's: the third step is reported
  // as 4. The first fails because DEMO signed in, the second because SELECT 1 gives 1 and not 2.
  kerv::test::ProgramRun run = play(
      "expect global GLO:USUARIO \"OTRO\"\n"
      "expect query \"SELECT 1\"\n"
      "  row \"2\"\n"
      "expect global GLO:USUARIO \"DEMO\"\n",
      "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayFailed);
  EXPECT_THAT(run.out, HasSubstr("FAIL    1  expect global GLO:USUARIO \"OTRO\"\n"));
  EXPECT_THAT(run.out, HasSubstr("FAIL    2  expect query \"SELECT 1\"\n"));
  EXPECT_THAT(run.out, HasSubstr("ok      4  expect global GLO:USUARIO \"DEMO\"\n"));
  EXPECT_THAT(run.out, HasSubstr("\n1 passed, 2 failed\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("not run")));
}

// The whole file is checked first: every mistake names its line and nothing runs.
TEST_P(PlayTest, MistakesInTheFileNameTheirLinesBeforeAnythingRuns) {
  kerv::test::ProgramRun run = play(
      "start KERV:WINPRUEBAESCENARIO\n"
      "set \"?LOC:CODIGO\" \"TRAZA\"\n"
      "press ?Guardar\n"
      "start KERV:NOEXISTE\n"
      "global GLO:USUARIO = \"OTRO\"\n",
      "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayBadScenario);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err,
              HasSubstr(scenario_.string() + ":3: expected the control's name in double quotes\n"));
  run = play(
      "start KERV:WINPRUEBAESCENARIO\n"
      "start KERV:NOEXISTE\n"
      "global GLO:USUARIO = \"OTRO\"\n"
      "global GLO:F_I = \"31/01/2026\"\n",
      "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayBadScenario);
  EXPECT_THAT(run.err, HasSubstr(":2: no procedure is exported as KERV:NOEXISTE\n"));
  EXPECT_THAT(run.err, HasSubstr(":3: GLO:USUARIO comes from the sign-in and cannot be set\n"));
  EXPECT_THAT(run.err, HasSubstr(":4: GLO:F_I takes a date written \"YYYY-MM-DD\"\n"));
  EXPECT_EQ(run.out, "");
  // The two opposite mistakes: a procedure that takes a text started without one, and one that
  // takes none given "P".
  run = play(
      "start KERV:WINPRUEBATEXTO\n"
      "start KERV:WINPRUEBAESCENARIO \"P\"\n",
      "DEMO", password_);
  EXPECT_THAT(run.err, HasSubstr(":1: KERV:WINPRUEBATEXTO takes a text: start it with the text "
                                 "after its name\n"));
  EXPECT_THAT(run.err, HasSubstr(":2: KERV:WINPRUEBAESCENARIO takes no text\n"));
  EXPECT_EQ(run.out, "");
}

// A data file's cell that no column can take is refused with its file, line and column, and
// the load adds nothing: a date that does not exist, a cell that is not UTF-8.
TEST_P(PlayTest, LoadRefusesACellItsColumnCannotTake) {
  // Placed in the scenario's folder because the load step names the file without a path.
  const fs::path data =
      scenario_.parent_path() / ("kerv-play-load-" + std::to_string(::getpid()) + ".csv");
  const std::string name = data.filename().string();
  struct Case {
    std::string rows;
    std::string error;
  };
  const Case cases[] = {
      {"CNSDFR,F_INICIAL\nX1,2031-01-31\n\nX2,2031-13-45\n",
       name + ": line 4, column 2 (F_INICIAL): 2031-13-45 is not a date YYYY-MM-DD"},
      {"CNSDFR,F_INICIAL\nX1,2031-02-29\n",
       name + ": line 2, column 2 (F_INICIAL): 2031-02-29 is not a date YYYY-MM-DD"},
      {std::string("CNSDFR,F_INICIAL\nX1,2031-01-31\nX\xFF\xFE\x00", 35) + ",2031-01-31\n",
       name + ": line 3, column 1 (CNSDFR): the cell is not UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::ofstream(data, std::ios::binary) << c.rows;
    kerv::test::ProgramRun run = play("load \"" + name + "\" into DFR\n", "DEMO", password_);
    EXPECT_EQ(run.exitCode, kerv::host::kPlayFailed) << run.out << run.err;
    EXPECT_THAT(run.out,
                HasSubstr("FAIL    1  load \"" + name + "\" into DFR\n        " + c.error + "\n"));
    // In the first and third cases X1 is a good row that comes before the bad one; a count of 0
    // shows that it was not kept either.
    EXPECT_EQ(kerv::test::scalar("SELECT COUNT(*) FROM DFR WHERE CNSDFR LIKE 'X%'"), "0");
  }
  // The counterpart that must load: 2032 is a leap year, so 29 February exists, and an empty date
  // cell is accepted. Both rows are counted below.
  std::ofstream(data, std::ios::binary) << "CNSDFR,F_INICIAL\nX1,2032-02-29\nX2,\n";
  kerv::test::ProgramRun run = play("load \"" + name + "\" into DFR\n", "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayPassed) << run.out << run.err;
  EXPECT_EQ(kerv::test::scalar("SELECT COUNT(*) FROM DFR WHERE CNSDFR LIKE 'X%'"), "2");
  fs::remove(data);
}

// Procedures taking several texts, primed buffers and kept values are checked before the run.
TEST_P(PlayTest, TextsColumnsAndKeptNamesAreCheckedBeforeAnythingRuns) {
  // One mistake per line: one text where two are needed, a column DFR does not have, and no texts
  // where three are needed.
  kerv::test::ProgramRun run = play(
      "start KERV:WINNDCANULA \"NDC\"\n"
      "start KERV:FRMDFRI request insert with DFR where \"NOCOLUMNA\" is \"1\"\n"
      "start KERV:WINCIGANULA\n",
      "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayBadScenario);
  EXPECT_THAT(run.err, HasSubstr(":1: KERV:WINNDCANULA takes 2 texts, not 1\n"));
  EXPECT_THAT(run.err, HasSubstr(":2: DFR has no column NOCOLUMNA\n"));
  EXPECT_THAT(run.err,
              HasSubstr(":3: KERV:WINCIGANULA takes 3 texts: start it with them after its name\n"));
  // $BANCO stands for a value kept by an earlier step. This is the only line, so nothing has kept
  // one, and the run is refused before the DELETE is executed.
  run = play("sql \"DELETE FROM BCO WHERE BANCO = $BANCO\"\n", "DEMO", password_);
  EXPECT_EQ(run.exitCode, kerv::host::kPlayBadScenario);
  EXPECT_THAT(run.err, HasSubstr(":1: $BANCO: no step before this line keeps a value as BANCO\n"));
  EXPECT_EQ(run.out, "");
}

KERV_DB_TEST_SUITE(PlayTest);

}  // namespace
