// Every reaction to a failed statement shows or writes exactly what it names, and the step
// goes on after it.
#include "core/sql_reaction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "platform/data/errors.h"
#include "platform/ui/front_end.h"
#include "tests/core/log_folder.h"

namespace {

using kerv::headless::ScriptedUser;
namespace core = kerv::core;
namespace ui = kerv::ui;

// Ends in two blanks that the shown form lacks, so the cases also check that a statement is
// trimmed before it is shown, copied or logged.
constexpr const char* kStatement = "SELECT * FROM NOSUCH WHERE NOSUCH.A = 'x'  ";
constexpr const char* kShownStatement = "SELECT * FROM NOSUCH WHERE NOSUCH.A = 'x'";
constexpr const char* kDriver = "no such table: NOSUCH";

// One expected message. The clipboard is checked while the message is still open, which tells a
// copy made before showing it from one made afterwards.
struct Shown {
  std::string text;
  bool stop = false;
  std::string clipboard = "before";  // the clipboard when it is shown
};

// The clipboard here is the one left at the end. The defaults describe a reaction that copies
// nothing and logs nothing, so a case lists only what differs.
struct ReactionCase {
  std::string name;
  core::Reaction reaction;
  std::vector<Shown> shown;
  std::string clipboard = "before";
  std::vector<std::string> logLines = {};
};

// GoogleTest finds this by argument lookup and prints the case's name in its reports instead of
// the raw bytes of the structure.
void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }

// Held as strings because the cases join them with + to literals, which two character pointers do
// not allow.
const std::string stmt = kShownStatement;
const std::string driver = kDriver;

// The order of the messages counts. In StatementPair the driver's text appears while the clipboard
// still holds "before", and the statement's text appears once the statement has been copied.
std::vector<ReactionCase> cases() {
  return {
      {"DriverMessage", core::driverMessage(), {{driver}}},
      {"CodedMessage", core::codedMessage(), {{"90 " + driver}}},
      {"NamedMessage", core::namedMessage("CIGD "), {{"CIGD " + driver}}},
      {"DriverStop", core::driverStop(), {{driver, true}}},
      {"CodedStop", core::codedStop(), {{"90 " + driver, true}}},
      {"CodedStopTwoBlanks", core::codedStop("  "), {{"90  " + driver, true}}},
      {"CodedStopRuntimeText",
       core::codedStopWithRuntimeText(),
       {{"Database driver error " + driver, true}}},
      {"NamedStop", core::namedStop("CIGH "), {{"CIGH " + driver, true}}},
      {"StatementMessage", core::statementMessage(), {{driver + " " + stmt, false, stmt}}, stmt},
      {"StatementPair",
       core::statementPair(),
       {{driver, false, "before"}, {stmt, false, stmt}},
       stmt},
      {"StatementStop",
       core::statementStop(),
       {{"Database driver error " + stmt + " " + driver, true, stmt}},
       stmt},
      {"LogLine", core::logLine(), {}, "before", {"ERROR EN SENTENCIA SQL " + stmt + " " + driver}},
      {"LogLineOwnText",
       core::logLine("ERROR AL ACTUALIZAR ORDEN 0001"),
       {},
       "before",
       {"ERROR AL ACTUALIZAR ORDEN 0001"}},
      {"FilterStop", core::filterStop(), {{stmt, true}}},
      {"Unchecked", core::unchecked(), {}},
  };
}

class Reactions : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(Reactions, ShowOrWriteWhatTheyName) {
  const ReactionCase& c = GetParam();
  kerv::test::LogFolder log;
  // Gives the clipboard a known text, so that a reaction that leaves it alone can be told from one
  // that copies.
  ui::copyToClipboard("before");
  ScriptedUser user;
  auto run = user.start([reaction = c.reaction] {
    std::uint8_t errorFlag = 0;
    core::ResetProcessLog();
    // The error is set on the thread that reacts to it. Its message ends in three blanks that must
    // not reach the shown or logged text.
    kerv::data::setError(kerv::data::kDriverError, "42P01", std::string(kDriver) + "   ");
    core::react(reaction, kStatement, &errorFlag);
    return errorFlag + 10;  // 10 + the flag: the step went on
  });
  // The reaction waits in each message until it is answered, so the checks come before the answer.
  for (const Shown& expected : c.shown) {
    const ui::Message m = user.expectMessage();
    EXPECT_EQ(m.text, expected.text);
    EXPECT_EQ(m.halt, expected.stop);
    EXPECT_EQ(ui::clipboardText(), expected.clipboard);
    if (!expected.stop) {
      EXPECT_EQ(m.caption, "");
      EXPECT_EQ(m.icon, ui::Icon::None);
      EXPECT_EQ(m.buttons, ui::OK);
    }
    // A stop is answered with Ignore so that the procedure continues and the value it returns can
    // be checked as well.
    user.answer(expected.stop ? ui::Ignore : ui::OK);
  }
  // Only the reactions that write to the log raise the error flag: they return 10 + 1, the others
  // 10 + 0.
  EXPECT_EQ(user.waitReturn(run), c.logLines.empty() ? 10 : 11);
  EXPECT_FALSE(user.messagePending());
  EXPECT_EQ(ui::clipboardText(), c.clipboard);
  EXPECT_EQ(log.lines(), c.logLines);
}

// The case names become the test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, Reactions, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
