// The process error log through a run, and opening a file with its program.
#include "core/process_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "core/shell_open.h"
#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/core/log_folder.h"

namespace {

using kerv::headless::ScriptedUser;
namespace core = kerv::core;
namespace ui = kerv::ui;

// A process that empties the log, fails `failures` times and shows the log at its end.
int runProcess(int failures) {
  // The flag goes into every write, and the tests expect 1 after one failure and 0 after none, so
  // the write itself raises it.
  std::uint8_t errorFlag = 0;
  core::ResetProcessLog();
  for (int i = 1; i <= failures; ++i)
    core::writeProcessLog("ERROR EN DOCUMENTO " + std::to_string(i), errorFlag);
  core::ShowProcessLog();
  // Two facts share one result: -1 means the log table is no longer open after it was shown, so an
  // expected 0 or 1 also proves that it stayed open.
  return zunel::RRU.isOpen() ? errorFlag : -1;
}

TEST(ProcessLog, RunWithoutFailuresEndsWithAnEmptyLogNotOpened) {
  kerv::test::LogFolder log;
  ScriptedUser user;
  EXPECT_EQ(user.waitReturn(user.start([] { return runProcess(0); })), 0);
  EXPECT_TRUE(user.openedFiles().empty());
  // An ASSERT, because file_size throws when the file is missing.
  ASSERT_TRUE(std::filesystem::exists(log.name()));
  EXPECT_EQ(std::filesystem::file_size(log.name()), 0u);
}

TEST(ProcessLog, RunWithAFailureOpensTheLogOnceAndKeepsItOpen) {
  kerv::test::LogFolder log;
  ScriptedUser user;
  EXPECT_EQ(user.waitReturn(user.start([] { return runProcess(1); })), 1);
  EXPECT_EQ(user.openedFiles(), std::vector<std::string>{log.name()});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR EN DOCUMENTO 1"});
  EXPECT_EQ(GLO::ARCHIVORRU.clip(), log.name());
}

// The user's list of opened files spans both runs: the first adds one entry for its two failures,
// the second adds none, so the size stays 1. The two old lines must be gone although the second
// run wrote nothing.
TEST(ProcessLog, NextRunStartsFromAnEmptyLog) {
  kerv::test::LogFolder log;
  ScriptedUser user;
  user.waitReturn(user.start([] { return runProcess(2); }));
  EXPECT_EQ(user.waitReturn(user.start([] { return runProcess(0); })), 0);
  EXPECT_EQ(user.openedFiles().size(), 1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST(ProcessLog, LogDeletedDuringTheRunIsNeitherOpenedNorEmptied) {
  kerv::test::LogFolder log;
  ScriptedUser user;
  const std::string name = log.name();
  auto run = user.start([name] {
    std::uint8_t errorFlag = 0;
    core::ResetProcessLog();
    core::writeProcessLog("ERROR EN DOCUMENTO 1", errorFlag);
    // The file goes away between the write and the show while the table is still open. The
    // expected 1 says the table remains open, and the last check says that showing the log does
    // not create the file again.
    std::filesystem::remove(name);
    core::ShowProcessLog();
    return zunel::RRU.isOpen();
  });
  EXPECT_EQ(user.waitReturn(run), 1);
  EXPECT_TRUE(user.openedFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(name));
}

// A run that writes two header lines first and saves the size after them.
int runWithHeader(int failures) {
  std::uint8_t errorFlag = 0;
  core::ResetProcessLog();
  core::writeProcessLog("REGENERACION DE DIFERIDOS", errorFlag);
  core::writeProcessLog("----------------------------------------", errorFlag);
  // The size has to be taken after the headers and before the first failure. The headers go
  // through the same write and flag as errors, so only growth beyond this size tells a failure
  // from a heading.
  const std::int64_t saved = core::ProcessLogSize();
  for (int i = 1; i <= failures; ++i)
    core::writeProcessLog("ERROR EN CUOTA " + std::to_string(i), errorFlag);
  core::ShowProcessLog(saved);
  return static_cast<int>(saved);
}

TEST(ProcessLog, HeaderLinesAloneDoNotOpenTheLogWhenTheirSizeWasSaved) {
  kerv::test::LogFolder log;
  ScriptedUser user;
  // A saved size above 0 proves that the headers were already counted when it was read.
  EXPECT_GT(user.waitReturn(user.start([] { return runWithHeader(0); })), 0);
  EXPECT_TRUE(user.openedFiles().empty());
  // With nothing added after the saved size, the headers are cleared from the log too.
  EXPECT_TRUE(log.lines().empty());

  user.waitReturn(user.start([] { return runWithHeader(1); }));
  EXPECT_EQ(user.openedFiles(), std::vector<std::string>{log.name()});
  // Two header lines and one failure.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines().back(), "ERROR EN CUOTA 1");
}

struct OpenCase {
  int code;
  std::optional<std::string> text;  // nullopt: no message
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// output, in place of a dump of its bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << "code " << c.code; }

class ShellOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ShellOpen, FailureShowsItsTextAndTheFileName) {
  const OpenCase& c = GetParam();
  ScriptedUser user;
  user.presetOpenResult(c.code);
  // The three trailing blanks must be gone from both the message and the name that is opened.
  auto run = user.start([] { core::FN_ABRIRARCHIVO(0, "/tmp/informe.abc   "); });
  if (c.text) {
    // The message is answered before waitReturn, since the run does not end while it waits for the
    // user.
    const ui::Message m = user.expectMessage();
    EXPECT_EQ(m.text, *c.text + "\r\n/tmp/informe.abc");
    EXPECT_EQ(m.caption, "");
    EXPECT_EQ(m.icon, ui::Icon::None);
    EXPECT_EQ(m.buttons, ui::OK);
    user.answer(ui::OK);
  }
  user.waitReturn(run);
  EXPECT_FALSE(user.messagePending());
  EXPECT_EQ(user.openedFiles(), std::vector<std::string>{"/tmp/informe.abc"});
}

// Messages belong to single codes, not to a range: 31 has one, but 1 has none although it is
// lower. The code forms the test name, so each code may appear only once.
INSTANTIATE_TEST_SUITE_P(
    , ShellOpen,
    ::testing::Values(OpenCase{31, "No program associated with this file"},
                      OpenCase{11, "Invalid program file.  Non Windows or corrupt .exe file"},
                      OpenCase{0, "Out of memory or file is corrupt when running program"},
                      OpenCase{2, "File not found"}, OpenCase{32, std::nullopt},
                      OpenCase{1, std::nullopt}, OpenCase{33, std::nullopt}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// With no program for it, a text file (the process log) shows in a window of the system's own.
TEST(ShellOpenText, ATextFileNoProgramOpensShowsInAWindowOfItsOwn) {
  kerv::test::LogFolder log;
  ScriptedUser user;
  const std::string name = log.name();
  // The temporary stream closes at the end of the statement, so the text is on disk before the run
  // reads it.
  std::ofstream(name) << "COMPROBANTE DESCUADRADO 1.000,00\n";
  // The same code 31 that gives a message for "informe.abc" gives a window here, titled with the
  // file name without its folder.
  user.presetOpenResult(31);
  auto run = user.start([name] { core::FN_ABRIRARCHIVO(0, name); });
  user.waitWindow(std::filesystem::path(name).filename().string());
  EXPECT_EQ(user.text("?Texto"), "COMPROBANTE DESCUADRADO 1.000,00\n");
  EXPECT_FALSE(user.messagePending());
  user.press("?Close");
  user.waitReturn(run);
}

// Sets a variable, or unsets it when the value is null, for the life of the object. The name is
// kept as a pointer, so it must outlive the object, as a literal does.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv. An empty optional means the variable was not set, which differs from an empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvironmentVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProcessLog, FileLivesInTheUsersStateFolder) {
  EnvironmentVariable home("HOME", "/home/ana");
  {
    EnvironmentVariable state("XDG_STATE_HOME", "/var/state/ana");
    EXPECT_EQ(core::defaultProcessLogName(), "/var/state/ana/kerv/RRU.TXT");
  }
  {
    // A relative folder is not accepted, so the name falls back to .local/state under HOME, just
    // as when the variable is unset.
    EnvironmentVariable state("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(core::defaultProcessLogName(), "/home/ana/.local/state/kerv/RRU.TXT");
  }
  EnvironmentVariable state("XDG_STATE_HOME", nullptr);
  EXPECT_EQ(core::defaultProcessLogName(), "/home/ana/.local/state/kerv/RRU.TXT");
}

}  // namespace
