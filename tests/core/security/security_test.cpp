// User rights in a procedure's window: control rules and the two security keys.
#include "core/security.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/procedure.h"
#include "frontends/headless/scripted_user.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace {

namespace ui = kerv::ui;
namespace core = kerv::core;
using kerv::headless::ScriptedUser;
using Rows = std::vector<std::vector<std::string>>;

// Both window classes share this title, so the tests wait for either one by the same name.
constexpr const char* kTitle = "Ventana Segura";

// A window whose buttons the rules address; "?Fuera" is not among the secured controls.
const std::vector<std::string> kSecured = {"?Uno_D",  "?Uno_d2",    "?Uno_Blanco",
                                           "?Uno_X",  "?Dos_X",     "?Dos_Blanco",
                                           "?Tres_D", "?Sin_Regla", "?Close"};

// The key names the procedure whose rules and help apply, and the kind decides which security
// handling it gets. The frame kind is given no secured controls.
class SecuredWin : public core::Procedure {
 public:
  SecuredWin(const std::string& key, core::SecurityKind kind) : Procedure(key, kTitle, kind) {
    // The caption is the control name without its question mark.
    for (const std::string& name : kSecured) window().button(name, name.substr(1));
    window().button("?Fuera", "Fuera");
    if (kind != core::SecurityKind::Frame) setSecuredControls(kSecured);
  }
};

// The same window saying at each declaration which controls are secured; one name it does not
// declare is listed.
class DeclaredSecureWin : public core::Procedure {
 public:
  explicit DeclaredSecureWin(const std::string& key) : Procedure(key, kTitle) {
    // Secures each control where it is declared, so the names need no second list.
    for (const std::string& name : kSecured) window().button(name, name.substr(1)).secure();
    window().button("?Fuera", "Fuera");
    // A listed name without a control in the window is still offered in the rights window, after
    // the declared ones.
    setSecuredControls({"?NoDeclarado"});
  }
};

// The key is taken by value and copied into the run, which goes on after this function has
// returned. The request is set just before the procedure starts, so the window opens with it.
kerv::headless::Started open(ScriptedUser& user, std::string key,
                             core::SecurityKind kind = core::SecurityKind::Window,
                             std::uint8_t request = 0) {
  return user.start([key, kind, request] {
    GLOBALREQUEST = request;
    core::runProcedure<SecuredWin>(key, kind);
    return GLOBALRESPONSE;
  });
}

std::vector<std::string> firstColumn(const Rows& rows) {
  std::vector<std::string> names;
  for (const auto& r : rows) names.push_back(r.at(0));
  return names;
}

class SecurityTest : public kerv::test::ProcedureTest {
 protected:
  // The rights window opens only for a user with this right; the test of the refused check leaves
  // the grant out on purpose.
  static void grantVek045() { grant("Vek045"); }
  // Stays void because ASSERT_EQ can only be used in a function that returns nothing.
  static void help(const char* procedure, const char* text) {
    // Clears the shared record first, so that no field of an earlier row gets into the new one.
    zunel::VKAYU.clear();
    zunel::VKAYU.APLICACION = "KERV";
    zunel::VKAYU.PROCESO = procedure;
    zunel::VKAYU.TEXTO = text;
    ASSERT_EQ(zunel::VKAYU.add(), 0);
  }
  // Opens the rights-definition window with Alt+F12 and Yes; returns the controls it lists.
  static std::vector<std::string> definedControls(ScriptedUser& user, const std::string& key) {
    // The secured window must be open and Vek045 granted, or the wait for the rights window fails.
    // The names are read before that window closes, and the last wait leaves the user back in the
    // secured window.
    user.sendKey(ui::keys::AltF12);
    user.expectMessage();
    user.answer(ui::Yes);
    user.waitWindow("Seguridad de " + key);
    const auto names = firstColumn(user.rows("?Controles"));
    user.close();
    user.waitWindow(kTitle);
    return names;
  }
};

// The first character says when a rule applies: 1 for each request, 2 for a change only, and 3 has
// no effect here. The second says how: with 1, D or d disables while X or a blank hides. With 2, X
// disables on a change and a blank does nothing. So "2X" is disabled under ChangeRequest, enabled
// under request 0 and hidden in neither.
TEST_P(SecurityTest, RulesDisableOrHideAsTheirTwoLettersSay) {
  const char* key = "Kerv:TestSeg";
  grant(key);
  for (auto [control, value] : {std::pair{"?Uno_D", "1D"},
                                {"?Uno_d2", "1d"},
                                {"?Uno_Blanco", "1 "},
                                {"?Uno_X", "1X"},
                                {"?Dos_X", "2X"},
                                {"?Dos_Blanco", "2 "},
                                {"?Tres_D", "3D"},
                                {"?Fuera", "1D"}}) {
    rule(key, control, value);
  }
  // Hidden needs one column only, because in these cases it does not depend on the request.
  const struct {
    const char* control;
    bool disabledOnChange, disabledOtherwise, hidden;
  } cases[] = {
      {"?Uno_D", true, true, false},       {"?Uno_d2", true, true, false},
      {"?Uno_Blanco", false, false, true}, {"?Uno_X", false, false, true},
      {"?Dos_X", true, false, false},      {"?Dos_Blanco", false, false, false},
      {"?Tres_D", false, false, false},    {"?Sin_Regla", false, false, false},
      {"?Fuera", false, false, false},
  };
  ScriptedUser user;
  // Each request gets a run of its own, closed before the next opens, so the second pass looks at
  // a new window.
  for (const std::uint8_t request : {ui::ChangeRequest, std::uint8_t{0}}) {
    auto run = open(user, key, core::SecurityKind::Window, request);
    user.waitWindow(kTitle);
    for (const auto& c : cases) {
      const bool disabled = request == ui::ChangeRequest ? c.disabledOnChange : c.disabledOtherwise;
      EXPECT_EQ(user.enabled(c.control), !disabled) << c.control << " request " << int(request);
      EXPECT_EQ(user.hidden(c.control), c.hidden) << c.control << " request " << int(request);
    }
    user.press("?Close");
    user.waitReturn(run);
  }
}

TEST_P(SecurityTest, WithoutRulesNothingChangesAndTheControlListIsStillMade) {
  const char* key = "Kerv:TestSeg";
  grant(key);
  grantVek045();
  // A rule stored for another procedure must not touch the control of the same name here.
  rule("Kerv:OtraVentana", "?Uno_D", "1D");
  ScriptedUser user;
  auto run = open(user, key);
  user.waitWindow(kTitle);
  for (const std::string& name : kSecured) EXPECT_TRUE(user.enabled(name)) << name;
  EXPECT_EQ(definedControls(user, key), kSecured);
  // The key is 12 characters long, so only that much of the field is compared.
  EXPECT_EQ(VEK::PROCESO.view().substr(0, 12), key);
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(SecurityTest, ControlsDeclaredSecureAreSecuredWithoutASecondListOfNames) {
  const char* key = "Kerv:TestSeg";
  grant(key);
  grantVek045();
  rule(key, "?Uno_D", "1D");
  rule(key, "?Uno_X", "1X");
  rule(key, "?Fuera", "1D");
  ScriptedUser user;
  // Started by hand because open() runs the other window class.
  auto run = user.start([key] {
    core::runProcedure<DeclaredSecureWin>(key);
    return GLOBALRESPONSE;
  });
  user.waitWindow(kTitle);
  EXPECT_FALSE(user.enabled("?Uno_D"));
  EXPECT_TRUE(user.hidden("?Uno_X"));
  EXPECT_TRUE(user.enabled("?Fuera")) << "a control not declared secure takes no rule";
  // The declared controls come first in window order, then the name that was only listed.
  std::vector<std::string> expected = kSecured;
  expected.push_back("?NoDeclarado");
  EXPECT_EQ(definedControls(user, key), expected) << "in the window's order, then those listed";
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(SecurityTest, HelpKeyNamesTheProcedureWithUnderscoreFirstAndByItsKeyLast) {
  const char* key = "Kerv:SlcCIGCont";
  grant(key);
  // The row is stored with an underscore while the procedure is opened with a colon, so the text
  // is found only if the key is translated.
  help("Kerv_SlcCIGCont", "Ordenes pendientes de contabilizar.");
  ScriptedUser user;
  auto run = open(user, key);
  user.waitWindow(kTitle);
  user.sendKey(ui::keys::AltF11);
  user.waitWindow("Ayuda Kerv:SlcCIGCont");
  EXPECT_EQ(user.text("?Texto"), "Ordenes pendientes de contabilizar.");
  // The first press closes the help window; the second, after the wait, closes the procedure
  // itself.
  user.press("?Close");
  user.waitWindow(kTitle);
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(SecurityTest, RightsKeyAsksFirstAndOpensNothingOnCancelOrWithoutTheRight) {
  const char* key = "Kerv:TestSeg";
  // Only the window's own right is granted, so it opens, but the check behind Yes is refused.
  grant(key);
  ScriptedUser user;
  auto run = open(user, key);
  user.waitWindow(kTitle);

  user.sendKey(ui::keys::AltF12);
  const ui::Message m = user.expectMessage();
  EXPECT_EQ(m.text, "Define Seguridad en Kerv| para el Procedimiento :| ? Kerv:TestSeg");
  EXPECT_EQ(m.caption, "KERV VERSION 7.2");
  EXPECT_EQ(m.icon, ui::Warning);
  EXPECT_EQ(m.buttons, ui::Yes | ui::Cancel);
  EXPECT_EQ(m.defaultButton, ui::Cancel);
  user.answer(ui::Cancel);
  // Lets the run finish with the answer first; otherwise the check that nothing opened could pass
  // too early.
  user.settle();
  EXPECT_EQ(user.openTitles(), std::vector<std::string>{kTitle});

  // Overwrites the process name so that the later comparison proves the rights key sets it again,
  // even when the check is refused.
  VEK::PROCESO = "Otro";
  user.sendKey(ui::keys::AltF12);
  user.expectMessage();
  user.answer(ui::Yes);
  user.settle();
  EXPECT_FALSE(user.messagePending()) << "a refused check ends silently";
  EXPECT_EQ(user.openTitles(), std::vector<std::string>{kTitle});
  EXPECT_EQ(VEK::PROCESO.view().substr(0, 12), key);
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(SecurityTest, ReportsAndTheFrameHandleOnlyTheHelpKey) {
  // The frame's key is not granted, yet its window must open.
  grant("Kerv:TestRpt");
  help("Kerv_TestRpt", "Informe.");
  help("Kerv_Frame", "Marco.");
  ScriptedUser user;
  // The frame comes last on purpose: had it checked rights, its key would still be in VEK::PROCESO
  // after the loop. "Kerv:Frame" has 10 characters, hence the length compared there.
  for (auto [key, kind, text] : {std::tuple{"Kerv:TestRpt", core::SecurityKind::Report, "Informe."},
                                 std::tuple{"Kerv:Frame", core::SecurityKind::Frame, "Marco."}}) {
    auto run = open(user, key, kind);
    user.waitWindow(kTitle);
    user.sendKey(ui::keys::AltF12);
    // Waits until the key has been handled, so that the absence of a message means it was ignored
    // and not merely late.
    user.settle();
    EXPECT_FALSE(user.messagePending()) << key;
    user.sendKey(ui::keys::AltF11);
    user.waitWindow(std::string("Ayuda ") + key);
    EXPECT_EQ(user.text("?Texto"), text);
    user.press("?Close");
    user.waitWindow(kTitle);
    user.press("?Close");
    user.waitReturn(run);
  }
  EXPECT_NE(VEK::PROCESO.view().substr(0, 10), "Kerv:Frame") << "the frame checks no rights";
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
KERV_DB_TEST_SUITE(SecurityTest);

}  // namespace
