// Windows driven as a user drives them, through the scripted user.
#include <gtest/gtest.h>

#include "frontends/headless/scripted_user.h"
#include "platform/types/text.h"
#include "platform/ui/window_manager.h"

namespace kerv::ui {
namespace {

using headless::ScriptedUser;
using headless::StepFailed;

// An order window: a code entry, an amount, a class choice, a check box and two buttons.
struct OrderWindow : WindowManager {
  // Holds ten characters, the same length as the entry's picture.
  CText<11> code = "AB-1";
  double amount = 1234.5;
  CText<2> clase = "C";
  std::uint8_t urgent = 0;
  // The control names in the order in which their accepted events arrived.
  std::vector<std::string> accepted;
  // Has to be set before the run starts, since Init reads it.
  bool failInit = false;

  Window w{"Orden"};
  OrderWindow() : WindowManager(w) {
    w.entry("?LOC:CODE", code, "@s10").prompt("Codigo :");
    w.entry("?LOC:AMOUNT", amount, "@n-14.2");
    w.choice("?GLO:CLASE", clase, "Pagar|Cobrar");
    w.check("?LOC:URGENT", "Urgente", urgent);
    w.button("?OkButton", "Aceptar");
    w.button("?Close", "Salir");
  }
  Level Init() override {
    // Anything but Benign from the base class is passed on at once, before buttons are tied to
    // answers.
    if (Level l = WindowManager::Init(); l != Level::Benign) return l;
    if (failInit) return Level::Fatal;
    AddItem("?Close", RequestCancelled);
    AddItem("?OkButton", RequestCompleted);
    return Level::Benign;
  }
  Level TakeAccepted() override {
    // Noted before the base class handles the event, so the button that ends the window is in the
    // list as well.
    accepted.push_back(event().control);
    return WindowManager::TakeAccepted();
  }
};

TEST(Window, TypedValuesReachTheirVariablesThroughThePictures) {
  ScriptedUser user;
  OrderWindow order;
  auto run = user.start([&] { return order.Run(); });
  user.waitWindow("Orden");
  EXPECT_EQ(user.text("?LOC:CODE"), "AB-1");
  EXPECT_EQ(user.text("?LOC:AMOUNT"), "1,234.50");
  EXPECT_EQ(user.text("?GLO:CLASE"), "Cobrar");  // the one letter finds its entry

  // Twelve characters are typed and the first ten arrive: XYZ-123456.
  user.set("?LOC:CODE", "XYZ-12345678");  // longer than the picture and the variable
  user.set("?LOC:AMOUNT", "2,000.25");
  user.set("?GLO:CLASE", "Pagar");
  user.check("?LOC:URGENT", true);
  user.press("?OkButton");

  EXPECT_EQ(user.waitReturn(run), RequestCompleted);
  EXPECT_EQ(order.code, "XYZ-123456");
  EXPECT_DOUBLE_EQ(order.amount, 2000.25);
  EXPECT_EQ(order.clase, "P");  // a one-character variable keeps the first letter
  EXPECT_EQ(order.urgent, 1);
  // Each completed field reports once, in the order of the user's steps, and the button comes
  // last.
  EXPECT_EQ(order.accepted, (std::vector<std::string>{"?LOC:CODE", "?LOC:AMOUNT", "?GLO:CLASE",
                                                      "?LOC:URGENT", "?OkButton"}));
}

TEST(Window, TypedTextWaitsForUpdateUntilTheFieldIsLeft) {
  ScriptedUser user;
  struct Typed : OrderWindow {
    std::string codeSeenOnPress, codeAfterUpdate;
    Level TakeAccepted() override {
      if (event().control == "?OkButton") {
        codeSeenOnPress = code.str();
        // At the press the typed text is still only on the screen and the variable holds AB-1;
        // Update copies it over. A handler that needs the latest text has to call it first.
        Update();
        codeAfterUpdate = code.str();
      }
      return OrderWindow::TakeAccepted();
    }
  } order;
  auto run = user.start([&] { return order.Run(); });
  user.waitWindow("Orden");
  // Unlike set, type leaves the text in the field without having it accepted.
  user.type("?loc:code", "NEW");
  user.press("?OkButton");
  user.waitReturn(run);
  EXPECT_EQ(order.codeSeenOnPress, "AB-1");
  EXPECT_EQ(order.codeAfterUpdate, "NEW");
}

TEST(Window, FatalInitShowsNoWindowAndAnswersCancelled) {
  ScriptedUser user;
  OrderWindow order;
  order.failInit = true;
  auto run = user.start([&] { return order.Run(); });
  EXPECT_EQ(user.waitReturn(run), RequestCancelled);
  // The refusal comes before opening, so there is no window to close and Opened stays false.
  EXPECT_TRUE(user.openTitles().empty());
  EXPECT_FALSE(order.Opened);
}

TEST(Window, CloseButtonAndCloseBoxAnswerCancelled) {
  for (bool closeBox : {false, true}) {
    ScriptedUser user;
    OrderWindow order;
    auto run = user.start([&] { return order.Run(); });
    user.waitWindow("Orden");
    // Both ways out must give the same answer; each pass has a fresh user and window, so nothing
    // carries over.
    closeBox ? user.close() : user.press("?Close");
    EXPECT_EQ(user.waitReturn(run), RequestCancelled);
    EXPECT_FALSE(user.windowOpen("Orden"));
  }
}

TEST(Window, ControlsAreFoundByNameInAnyLetterCase) {
  ScriptedUser user;
  struct Rules : OrderWindow {
    Level Init() override {
      if (Level l = OrderWindow::Init(); l != Level::Benign) return l;
      Open();
      w.control("?loc:code").disable();
      w.control("?okbutton").hide();
      // An unknown name gives a null pointer from find, so callers have to test the result before
      // using it.
      EXPECT_EQ(w.find("?NoSuchControl"), nullptr);
      return Level::Benign;
    }
  } order;
  auto run = user.start([&] { return order.Run(); });
  user.waitWindow("Orden");
  EXPECT_FALSE(user.enabled("?LOC:CODE"));
  EXPECT_TRUE(user.hidden("?OKBUTTON"));
  // A hidden button cannot be pressed and a disabled entry cannot be set, just as for a real user.
  EXPECT_THROW(user.press("?OkButton"), StepFailed);
  EXPECT_THROW(user.set("?LOC:CODE", "X"), StepFailed);
  user.press("?Close");
  user.waitReturn(run);
}

TEST(Window, DeclaringANameTwiceIsRefused) {
  Window w("W");
  w.button("?Ok", "Ok");
  // The two names differ only in letter case. Since lookups ignore case, accepting both would
  // leave it unclear which control is meant.
  EXPECT_THROW(w.button("?OK", "Again"), std::logic_error);
}

TEST(Window, ControlsOnATabNotShownCannotBeUsed) {
  ScriptedUser user;
  struct Tabs : WindowManager {
    CText<21> orden, cbte;
    std::vector<int> tabsSeen;
    Window w{"Tabs"};
    Tabs() : WindowManager(w) {
      w.sheet("?SHEET1");
      w.tab("?TAB1", "Por Nro Orden", "?SHEET1");
      // Ties the entry to its tab, so it can be seen and used only while that tab is in front.
      w.entry("?LOC:N_ORDEN", orden, "@s20").inside("?TAB1");
      w.tab("?TAB2", "Por Comprobante", "?SHEET1");
      w.entry("?LOC:CBTE", cbte, "@s20").inside("?TAB2");
    }
    Level TakeNewSelection() override {
      if (event().kind == EventKind::TabChanged)
        tabsSeen.push_back(w.control("?SHEET1").selected());
      return WindowManager::TakeNewSelection();
    }
  } tabs;
  auto run = user.start([&] { return tabs.Run(); });
  user.waitWindow("Tabs");
  EXPECT_TRUE(user.visible("?LOC:N_ORDEN"));
  EXPECT_FALSE(user.visible("?LOC:CBTE"));
  // The second tab has not been chosen yet; the same step succeeds after selectTab.
  EXPECT_THROW(user.set("?LOC:CBTE", "1"), StepFailed);
  user.selectTab("?TAB2");
  user.set("?LOC:CBTE", "77");
  // Tabs count from 1. The list has one element, so the tab shown at the start raised no change
  // event.
  EXPECT_EQ(tabs.tabsSeen, std::vector<int>{2});
  EXPECT_EQ(tabs.cbte, "77");
  user.close();
  user.waitReturn(run);
}

TEST(Window, AlertKeysReachTheWindowOnlyWhenAsked) {
  ScriptedUser user;
  struct Keys : WindowManager {
    std::vector<int> keys;
    Window w{"Keys"};
    Keys() : WindowManager(w) { w.button("?Close", "Salir"); }
    Level Init() override {
      WindowManager::Init();
      // Only keys registered here arrive as AlertKey events.
      w.alert(keys::AltF11);
      return Level::Benign;
    }
    Level TakeWindowEvent() override {
      if (event().kind == EventKind::AlertKey) keys.push_back(event().keyCode);
      return WindowManager::TakeWindowEvent();
    }
  } win;
  auto run = user.start([&] { return win.Run(); });
  user.waitWindow("Keys");
  // Not registered, so it must leave no trace; it is sent first to show that it does not hold up
  // the key after it.
  user.sendKey(keys::AltF12);
  user.sendKey(keys::AltF11);
  user.close();
  user.waitReturn(run);
  EXPECT_EQ(win.keys, std::vector<int>{keys::AltF11});
}

TEST(Window, OptionGroupKeepsTheChosenRadiosValue) {
  ScriptedUser user;
  struct Options : WindowManager {
    CText<2> mode = "B";
    Window w{"Opciones"};
    Options() : WindowManager(w) {
      // The group holds the variable; the radios join it by name and each brings the value it
      // stands for.
      w.option("?LOC:MODE", "Modo", mode);
      w.radio("?RADIO1", "Archivo", "?LOC:MODE").value(std::string("A"));
      w.radio("?RADIO2", "Banco", "?LOC:MODE").value(std::string("B"));
    }
  } win;
  auto run = user.start([&] { return win.Run(); });
  user.waitWindow("Opciones");
  // The starting value B belongs to the second radio, so position 2 is selected before the user
  // does anything.
  EXPECT_EQ(user.selected("?LOC:MODE"), 2);
  user.set("?LOC:MODE", "Archivo");
  // The radio is chosen by its text, but the variable receives its value, A.
  EXPECT_EQ(win.mode, "A");
  user.close();
  user.waitReturn(run);
}

}  // namespace
}  // namespace kerv::ui
