// Procedures on threads: nested windows on one thread, independent threads, closing down.
#include "platform/ui/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "frontends/headless/scripted_user.h"
#include "platform/types/text.h"
#include "platform/ui/message.h"
#include "platform/ui/window_manager.h"

namespace kerv::ui {
namespace {

using headless::ScriptedUser;
using headless::StepFailed;
using namespace std::chrono_literals;

// Per-thread request and picked row, as procedures keep them.
thread_local int request = 0;
// Carries the choice from the lookup to its caller. This works only because both run on the same
// thread; on another thread the caller would read its own, empty copy.
thread_local CText<21> pickedPeriod;

// A lookup: a selection list answering the select request with the highlighted row.
int PeriodLookup() {
  struct Lookup : WindowManager {
    std::vector<std::string> periods{"2024-04", "2024-05", "2024-06"};
    Window w{"Periodos"};
    Lookup() : WindowManager(w) {
      // The list holds no rows of its own but asks these two functions for the count and for each
      // row. Rows count from 1, hence periods[i - 1].
      w.list("?BROWSE:1")
          .columns({{"Periodo", 40, "@s7"}})
          .from({[this] { return periods.size(); },
                 [this](std::size_t i, RowWriter& out) { out.cell(periods[i - 1]); }});
      w.button("?Select", "&Seleccionar");
      w.button("?Close", "Salir");
    }
    Level Init() override {
      WindowManager::Init();
      // Takes over the caller's request and clears it, so a procedure started later on this thread
      // does not inherit it by mistake.
      Request = request;
      request = 0;
      AddItem("?Close", RequestCancelled);
      AddItem("?Select", RequestCompleted);
      // Opened for anything but a selection, the list is for looking only and offers no Select
      // button.
      if (Request != SelectRequest) w.control("?Select").hide();
      return Level::Benign;
    }
    Level TakeCompleted() override {
      // selected() counts from 1: row 2 gives periods[1], which is 2024-05. A cancelled lookup
      // does not come here, so the earlier pick stays.
      pickedPeriod = periods[w.control("?BROWSE:1").selected() - 1];
      return WindowManager::TakeCompleted();
    }
  } lookup;
  return lookup.Run();
}

// A window with a lookup button; the lookup runs on the same thread and waits there.
struct PostingWindow : WindowManager {
  using WindowManager::Run;
  // Room for seven characters, exactly a period such as 2024-05.
  CText<8> period;
  Window w;
  explicit PostingWindow(std::string title) : WindowManager(w), w(std::move(title)) {
    w.entry("?GLO:PERIODO", period, "@s7");
    w.button("?CallLookup:2", "...");
    w.button("?Close", "Salir");
  }
  Level Init() override {
    WindowManager::Init();
    AddItem("?Close", RequestCancelled);
    return Level::Benign;
  }
  // Number 1 stands for the lookup; other numbers go to the base class. The request is left in the
  // thread's variable, where the lookup's Init picks it up.
  int Run(int number, int req) override {
    if (number != 1) return WindowManager::Run(number, req);
    request = req;
    return PeriodLookup();
  }
  Level TakeAccepted() override {
    // The order of the two tests matters: the lookup opens only for its own button. Run returns
    // when the lookup has closed, and this window's handler waits until then.
    if (event().control == "?CallLookup:2" && Run(1, SelectRequest) == RequestCompleted) {
      period = pickedPeriod;
      // Assigning the variable does not change the screen by itself; display shows the new value
      // in the entry.
      w.display();
    }
    return WindowManager::TakeAccepted();
  }
};

TEST(Threads, ALookupOpensOverItsCallerOnTheSameThreadAndReturnsTheChoice) {
  ScriptedUser user;
  PostingWindow posting("Contabilizacion");
  auto run = user.start([&] { return posting.Run(); });
  user.waitWindow("Contabilizacion");
  user.press("?CallLookup:2");
  const WindowSnapshot lookup = user.waitWindow("Periodos");
  EXPECT_EQ(lookup.thread, run.thread());
  EXPECT_TRUE(user.visible("?Select"));
  user.clickRow("?BROWSE:1", 2);
  user.press("?Select");
  EXPECT_EQ(user.title(), "Contabilizacion");  // the caller is current again
  EXPECT_EQ(user.text("?GLO:PERIODO"), "2024-05");
  user.press("?Close");
  EXPECT_EQ(user.waitReturn(run), RequestCancelled);
}

TEST(Threads, TheCoveredWindowCannotBeUsedWhileTheLookupIsOpen) {
  ScriptedUser user;
  PostingWindow posting("Contabilizacion");
  auto run = user.start([&] { return posting.Run(); });
  user.waitWindow("Contabilizacion");
  user.press("?CallLookup:2");
  user.waitWindow("Periodos");
  // The covered window can still be looked at, but a press on it is refused. Going back with
  // switchTo(run) leads to the top window of that thread, the lookup.
  user.waitWindow("Contabilizacion");
  EXPECT_THROW(user.press("?Close"), StepFailed);
  user.switchTo(run);
  EXPECT_EQ(user.title(), "Periodos");
  user.close();  // cancelled: the caller's field stays as it was
  EXPECT_EQ(user.text("?GLO:PERIODO"), "");
  // The first close ended the lookup; this one ends its caller, without which waitReturn would go
  // on waiting.
  user.close();
  user.waitReturn(run);
}

TEST(Threads, TwoProceduresOnTwoThreadsKeepTheirOwnState) {
  ScriptedUser user;
  PostingWindow first("Primera"), second("Segunda");
  auto one = user.start([&] { return first.Run(); });
  auto two = user.start([&] { return second.Run(); });
  EXPECT_NE(one.thread(), two.thread());
  user.waitWindow("Primera");
  user.press("?CallLookup:2");
  user.waitWindow("Periodos");
  // Row 3 is 2024-06 here and row 1 is 2024-04 in the other thread. The first window is read again
  // after the second lookup, so a value spilling over would show.
  user.clickRow("?BROWSE:1", 3);
  user.press("?Select");
  user.waitWindow("Segunda");
  user.press("?CallLookup:2");
  user.waitWindow("Periodos");
  user.clickRow("?BROWSE:1", 1);
  user.press("?Select");
  EXPECT_EQ(user.text("?GLO:PERIODO"), "2024-04");
  user.waitWindow("Primera");
  EXPECT_EQ(user.text("?GLO:PERIODO"), "2024-06");
  user.close();
  user.waitWindow("Segunda");
  user.close();
  user.waitReturn(one);
  user.waitReturn(two);
}

TEST(Threads, ClosingEverythingEndsWindowsAndMessageBoxes) {
  // Both threads count up here, hence the atomic. The plain variable below is written by one
  // thread and read once that thread is joined.
  std::atomic<int> ended = 0;
  Button answered = NoButton;
  {
    ScriptedUser user;
    PostingWindow waiting("Esperando");
    user.start([&] {
      waiting.Run();
      ++ended;
    });
    user.start([&] {
      answered = message("Seguro ?", "", Icon::Question, Yes | No, No);
      ++ended;
    });
    user.waitWindow("Esperando");
    user.press("?CallLookup:2");  // a nested window is open too
    user.expectMessage();
    closeAll();
    // Joining has to succeed before the block ends, because the threads still use waiting and the
    // counters by reference.
    EXPECT_TRUE(joinAll(5s));
    EXPECT_TRUE(user.openTitles().empty());
  }
  EXPECT_EQ(ended, 2);
  // Closing down answers the open box with No, so the procedure behind it can run to its end.
  EXPECT_EQ(answered, No);
  EXPECT_FALSE(closing());  // over once the threads are joined
}

TEST(Threads, AStepThatWaitsTooLongShowsTheScreen) {
  // A short limit, since this test waits on purpose for a window that never comes.
  ScriptedUser user(200ms);
  PostingWindow posting("Contabilizacion");
  auto run = user.start([&] { return posting.Run(); });
  user.waitWindow("Contabilizacion");
  try {
    user.waitWindow("Periodos");
    FAIL() << "no window should have appeared";
  } catch (const StepFailed& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("no window \"Periodos\" appeared"), std::string::npos) << what;
    EXPECT_NE(what.find("window \"Contabilizacion\" (current)"), std::string::npos) << what;
    EXPECT_NE(what.find("?CallLookup:2 button \"...\""), std::string::npos) << what;
  }
  user.close();
  user.waitReturn(run);
}

TEST(Threads, WhatAProcedureThrowsComesBackToTheTest) {
  ScriptedUser user;
  // The return type is written out because a lambda that only throws would otherwise return void.
  auto run = user.start([]() -> int { throw std::runtime_error("broken"); });
  EXPECT_THROW(user.waitReturn(run), std::runtime_error);
}

TEST(Threads, ABusyProcedureIsWaitedForUntilItWaitsForTheUser) {
  ScriptedUser user;
  struct Busy : WindowManager {
    int rows = 0;
    Window w{"Generando Reporte ..."};
    Busy() : WindowManager(w) { w.button("?Progress:Cancel", "Cancel"); }
    Level Init() override {
      WindowManager::Init();
      AddItem("?Progress:Cancel", RequestCancelled);
      return Level::Benign;
    }
    Level TakeWindowEvent() override {
      // The loop keeps the thread busy inside the opening event; it ends early only if
      // ProcessPending answers true.
      if (event().kind == EventKind::OpenWindow) {
        while (!ProcessPending() && rows < 200000) ++rows;
      }
      return WindowManager::TakeWindowEvent();
    }
  } busy;
  auto run = user.start([&] { return busy.Run(); });
  user.waitWindowStartingWith("Generando");
  // The full count shows that the wait lasted until the loop was done, not merely until the window
  // was visible.
  EXPECT_EQ(busy.rows, 200000);
  user.press("?Progress:Cancel");
  EXPECT_EQ(user.waitReturn(run), RequestCancelled);
}

}  // namespace
}  // namespace kerv::ui
