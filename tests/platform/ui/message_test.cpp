// Message boxes and the halt message, answered by the scripted user.
#include "platform/ui/message.h"

#include <gtest/gtest.h>

#include "frontends/headless/scripted_user.h"
#include "platform/ui/window_manager.h"

namespace kerv::ui {
namespace {

using headless::ScriptedUser;

// Checks what a message box tells the user and what the answer does to its caller. The procedure
// blocks inside message or stop until the test answers, so each scripted test reads the box,
// answers it and then collects the result. The closing test has no scripted user and shows which
// answer comes back when nobody can be asked.
TEST(Message, TheUserReadsTheBoxAndItsAnswerComesBack) {
  ScriptedUser user;
  auto run = user.start([] {
    return message("Periodo Seleccionado Diferente|al Periodo Actual", "Revise", Icon::Question,
                   Yes | No, No);
  });
  const Message m = user.expectMessage();
  EXPECT_EQ(m.text, "Periodo Seleccionado Diferente|al Periodo Actual");
  EXPECT_EQ(m.lines(),
            (std::vector<std::string>{"Periodo Seleccionado Diferente", "al Periodo Actual"}));
  EXPECT_EQ(m.caption, "Revise");
  EXPECT_EQ(m.icon, Icon::Question);
  EXPECT_EQ(m.buttons, Yes | No);
  EXPECT_EQ(m.defaultButton, No);
  EXPECT_THROW(user.answer(OK), headless::StepFailed);  // not offered
  user.answer(Yes);
  EXPECT_EQ(user.waitReturn(run), Yes);
}

TEST(Message, WithoutADefaultTheFirstButtonOfferedIsTheDefault) {
  ScriptedUser user;
  // Joining flags with a bar loses the order they are written in, so Yes comes first although
  // Cancel is written first.
  auto run = user.start([] { return message("x", "", Warning, Cancel | Yes); });
  EXPECT_EQ(user.expectMessage().defaultButton, Yes);
  user.answer(Cancel);
  EXPECT_EQ(user.waitReturn(run), Cancel);
}

TEST(Message, StopGoesOnOrEndsTheApplication) {
  for (Button choice : {Ignore, Abort}) {
    ScriptedUser user;
    bool wentOn = false;
    auto run = user.start([&] {
      stop("Falla de la base de datos");
      // Reached only when stop returns, which tells Ignore from Abort.
      wentOn = true;
    });
    const Message m = user.expectMessage();
    EXPECT_TRUE(m.halt);
    EXPECT_EQ(m.icon, Stop);
    EXPECT_EQ(m.buttons, Abort | Ignore);
    user.answer(choice);
    user.waitReturn(run);  // Halt ends the thread; it does not escape as a failure
    EXPECT_EQ(wentOn, choice == Ignore);
    EXPECT_EQ(user.halted(), choice == Abort);
  }
}

TEST(Message, AStepIsRefusedWhileAMessageWaitsAndTheScreenShowsIt) {
  ScriptedUser user;
  struct Asking : WindowManager {
    Window w{"Pregunta"};
    Asking() : WindowManager(w) { w.button("?Ask", "Preguntar"); }
    Level TakeAccepted() override {
      // Waits inside the handler of the first press, so the window cannot take a second one.
      message("Ok para Continuar ?", "Inicio de Contabilizacion", Icon::Question, OK | No, OK);
      return WindowManager::TakeAccepted();
    }
  } win;
  auto run = user.start([&] { return win.Run(); });
  user.waitWindow("Pregunta");
  user.press("?Ask");
  try {
    user.press("?Ask");
    FAIL() << "the press went through";
  } catch (const headless::StepFailed& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("a message box waits"), std::string::npos) << what;
    EXPECT_NE(what.find("\"Inicio de Contabilizacion\": \"Ok para Continuar ?\""),
              std::string::npos)
        << what;
    EXPECT_NE(what.find("buttons OK|No, default OK"), std::string::npos) << what;
  }
  // The handler ignores the answer; any offered button would let it go on.
  user.answer(No);
  user.close();
  user.waitReturn(run);
}

TEST(Message, WithoutAFrontEndTheClosingAnswerIsGiven) {
  // A front end left registered by an earlier test would make the calls below wait for an answer.
  ASSERT_EQ(currentFrontEnd(), nullptr);
  EXPECT_EQ(message("a", "", Icon::None, Yes | No, No), No);
  // Cancel wins over the default OK, so the answer follows from the buttons offered and not from
  // the default.
  EXPECT_EQ(message("a", "", Icon::None, OK | Cancel, OK), Cancel);
  EXPECT_NO_THROW(stop("a"));
}

}  // namespace
}  // namespace kerv::ui
