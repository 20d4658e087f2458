// The life of a window procedure, driven as a user drives it.
#include "core/procedure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/library.h"
#include "frontends/headless/scripted_user.h"
#include "platform/ui/request.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/support/full_disk.h"

namespace {

namespace ui = kerv::ui;
namespace core = kerv::core;
using kerv::headless::ScriptedUser;

constexpr const char* kKey = "Kerv:TestWin";
constexpr const char* kTitle = "Ventana de Prueba";

// What the lookups and the called procedure were given, and the row a lookup picks.
struct Seen {
  // The fields are atomic because the procedures write them on their own threads while the test
  // reads them. The start value -1 means "not called", which keeps it apart from a request of 0.
  std::atomic<int> lookupRequest{-1};
  std::atomic<int> lookupCalls{0};
  std::atomic<int> calledRequest{-1};
};
Seen seen;
// One buffer per thread, as with a table's record: the lookup and the two copying functions of the
// button run on the window's thread and so share the same text.
thread_local std::string pickedCode;  // the looked-up table's record buffer

// Stands in for a browse window: it notes the request it was given, leaves its pick in the record
// buffer and answers as completed, so that the button can copy the pick back.
void codeLookup() {
  seen.lookupRequest = GLOBALREQUEST;
  ++seen.lookupCalls;
  pickedCode = "NUEVO";
  GLOBALRESPONSE = ui::RequestCompleted;
}

// Per-thread data of the test window: how often it opened on the thread.
struct Openings {
  int count = 0;
};

class TestWin : public core::Procedure {
 public:
  TestWin() : Procedure(kKey, kTitle) {
    // The count grows with each window built on the thread, and its text is taken at once. A
    // second window on the same thread therefore shows "2", while the first on another thread
    // shows "1".
    ++core::threadStatic<Openings>().count;
    openings_ = std::to_string(core::threadStatic<Openings>().count);
    window().entry("?LOC:CODIGO", code_, "@s20").prompt("Codigo :");
    window().button("?CallLookup", "...");
    window().string("?Request", request_, "@s2");
    window().string("?Openings", openings_, "@s5");
    window().button("?Child", "Llamar");
    window().button("?Select", "Seleccionar");
    window().button("?End", "Terminar");
    window().button("?Close", "Salir");
    setSecuredControls({"?LOC:CODIGO", "?CallLookup", "?Close"});
    addLookup(codeLookup);
    // The first function puts the typed code into the record buffer before the lookup, and the
    // second brings the picked code back. The number 1 names the lookup added just above, the only
    // one this window has.
    addLookupButton(
        "?CallLookup", 1, [this] { pickedCode = code_; }, [this] { code_ = pickedCode; });
  }

 protected:
  void LoadWindow() override {
    code_ = "ORIGINAL";
    // Shows the request the window itself took, so that a test can compare it with what is left in
    // GLOBALREQUEST for the procedures it calls.
    request_ = std::to_string(Request);
  }
  ui::Level TakeAccepted() override {
    // The base class handles the event first, which includes running a lookup behind a button. The
    // test's own reactions follow, and the level it returned is passed on unchanged.
    const ui::Level level = Procedure::TakeAccepted();
    // The key form of a name is in capitals, so "?Child" has to be compared as "?CHILD".
    const std::string control = ui::nameKey(event().control);
    // Reads the request directly, as a procedure called without one would find it. It should be 0,
    // because the window has already taken its own.
    if (control == "?CHILD") seen.calledRequest = GLOBALREQUEST;
    if (control == "?SELECT") {
      // Asks for a selection through callProcedure, which may lower the request: a user without
      // rights passes ViewOnlyRequest on instead of SelectRequest.
      callProcedure([] { seen.calledRequest = GLOBALREQUEST; }, ui::SelectRequest);
    }
    if (control == "?END") EndProcedure();
    return level;
  }

 private:
  std::string code_, request_, openings_;
};

void KERV_TESTWIN() { core::runProcedure<TestWin>(); }

// A posting window's class choice.
class ClassWin : public core::Procedure {
 public:
  // Uses the same key and title as the other window, so the rights granted for kKey also open this
  // one.
  ClassWin() : Procedure(kKey, kTitle) {
    window().choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar");
    window().button("?Close", "Salir");
    setSecuredControls({"?GLO:CLASE", "?Close"});
  }

 protected:
  // The choice is applied while the window loads, so the list already has its entry and its
  // enabled state when a test first looks at it.
  void LoadWindow() override { ApplyClassChoice(); }
};

// Opens the window with a request; returns the procedure's GLOBALRESPONSE.
kerv::headless::Started open(ScriptedUser& user, std::uint8_t request = 0) {
  // The request is set and the response read inside the started function, on the thread that runs
  // the procedure. The response becomes the value that waitReturn gives back.
  return user.start([request] {
    GLOBALREQUEST = request;
    KERV_TESTWIN();
    return GLOBALRESPONSE;
  });
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProcedureSkeletonTest : public kerv::test::ProcedureTest {
 protected:
  // The record is shared by the whole file, so it goes back to "not called" for each case;
  // otherwise a value from an earlier case could satisfy a check.
  void SetUp() override {
    ProcedureTest::SetUp();
    seen.lookupRequest = -1;
    seen.lookupCalls = 0;
    seen.calledRequest = -1;
  }
  // Moves the window, closes it and waits for the procedure.
  static int moveAndClose(ScriptedUser& user, const kerv::headless::Started& run,
                          ui::Geometry place) {
    ui::Event close = ui::Event::window(ui::EventKind::CloseWindow);
    // The close event carries the final place of the window, and that is the place the procedure
    // stores.
    close.geometry = place;
    user.post(close);
    return user.waitReturn(run);
  }
};

TEST_P(ProcedureSkeletonTest, TakesTheSelectRequestAndLeavesNoneForTheProceduresItCalls) {
  grant(kKey);
  ScriptedUser user;
  auto run = open(user, ui::SelectRequest);
  user.waitWindow(kTitle);
  EXPECT_EQ(user.text("?Request"), "4");
  user.press("?Child");
  // The window's own request was 4, yet a called procedure finds 0: the request was taken, not
  // just read.
  EXPECT_EQ(seen.calledRequest, 0);
  user.press("?Close");
  EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
}

TEST_P(ProcedureSkeletonTest, LookupButtonCopiesThePickedRowBack) {
  grant(kKey);
  ScriptedUser user;
  auto run = open(user);
  user.waitWindow(kTitle);
  // The typed text differs from both "ORIGINAL" and "NUEVO". It goes into the buffer, the lookup
  // overwrites it there, and the field must then show the lookup's text.
  user.set("?LOC:CODIGO", "ESCRITO");
  user.press("?CallLookup");
  EXPECT_EQ(seen.lookupRequest, ui::SelectRequest);
  EXPECT_EQ(user.text("?LOC:CODIGO"), "NUEVO");
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(ProcedureSkeletonTest, AUserWithoutRightsPassesOnlyTheViewOnlyRequest) {
  // The user may open the window but has none of the four rights, so both ways of calling, the
  // lookup button and callProcedure, have to pass the view-only request.
  grant(kKey, 0, 0, 0, 0);
  ScriptedUser user;
  auto run = open(user);
  user.waitWindow(kTitle);
  user.press("?CallLookup");
  EXPECT_EQ(seen.lookupRequest, ui::ViewOnlyRequest);
  user.press("?Select");
  EXPECT_EQ(seen.calledRequest, ui::ViewOnlyRequest);
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(ProcedureSkeletonTest, AViewOnlyWindowsLookupsAnswerCancelledAndChangeNothing) {
  grant(kKey);
  ScriptedUser user;
  auto run = open(user, ui::ViewOnlyRequest);
  user.waitWindow(kTitle);
  user.press("?CallLookup");
  // The lookup must not even be entered. The field keeps the text set by LoadWindow, which shows
  // that nothing was copied back either.
  EXPECT_EQ(seen.lookupCalls, 0);
  EXPECT_EQ(user.text("?LOC:CODIGO"), "ORIGINAL");
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(ProcedureSkeletonTest, ARefusedProcedureShowsNothingAndSavesNoPlace) {
  ScriptedUser user;
  // Nothing was granted for the key, so the procedure is refused. Called without a request it
  // returns without a message; the same refusal during a lookup does show one.
  auto run = open(user);
  EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
  EXPECT_TRUE(user.openTitles().empty());
  // A file that does not exist reads as empty text, so this holds both when no settings file was
  // written and when one exists without the key.
  EXPECT_EQ(fileText(folder() / "Kerv.INI").find(kKey), std::string::npos);
  // The key has 12 characters and the field may be longer and padded with blanks, so only its
  // beginning is compared.
  EXPECT_EQ(VEK::PROCESO.view().substr(0, 12), kKey);
}

TEST_P(ProcedureSkeletonTest, ThePlaceIsStoredUnderTheKeyAndRestored) {
  grant(kKey);
  ScriptedUser user;
  const ui::Geometry place{10, 20, 300, 200};
  auto run = open(user);
  user.waitWindow(kTitle);
  EXPECT_EQ(moveAndClose(user, run, place), ui::RequestCancelled);
  EXPECT_NE(fileText(folder() / "Kerv.INI").find("[Kerv:TestWin]"), std::string::npos);

  // The second run is a new window on a new start, so its place can only come from what the first
  // one stored.
  run = open(user);
  EXPECT_EQ(user.waitWindow(kTitle).geometry, place);
  user.press("?Close");
  user.waitReturn(run);
}

// The settings file cannot be replaced (a folder took its name): closing the window says so,
// the window closes all the same and nothing stray is left beside the folder.
TEST_P(ProcedureSkeletonTest, APlaceThatCannotBeSavedIsSaidAndTheWindowStillCloses) {
  grant(kKey);
  std::filesystem::create_directory(folder() / "Kerv.INI");
  // Taken after the folder was created, so that comparing the names again at the end reveals a
  // temporary file left over from the failed save.
  const std::set<std::string> before = kerv::test::folderNames(folder());
  ScriptedUser user;
  auto run = open(user);
  user.waitWindow(kTitle);
  user.post(ui::Event::window(ui::EventKind::CloseWindow));
  // The procedure waits in this message; it can return only after the answer below.
  const ui::Message said = user.expectMessage();
  EXPECT_EQ(said.text,
            "No se pudo guardar el archivo Kerv.INI: en su lugar hay una carpeta. Se "
            "conserva el archivo anterior.");
  EXPECT_EQ(said.caption, kTitle);
  user.answer(ui::OK);
  EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
  EXPECT_TRUE(user.openTitles().empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder() / "Kerv.INI"));
  EXPECT_EQ(kerv::test::folderNames(folder()), before);
}

TEST_P(ProcedureSkeletonTest, TheHostsIniManagerKeepsThePlaceOnceAdopted) {
  grant(kKey);
  // The manager is declared before both runs because the library keeps using it after KERV_INIT
  // instead of its own.
  kerv::ui::IniManager host((folder() / "Host.INI").string());
  KERV_INIT(nullptr, &host);
  ScriptedUser user;
  const ui::Geometry place{5, 6, 400, 300};
  auto run = open(user);
  user.waitWindow(kTitle);
  moveAndClose(user, run, place);
  EXPECT_NE(fileText(folder() / "Host.INI").find("[Kerv:TestWin]"), std::string::npos);
  // The library's own settings file must not appear at all: the place goes to one manager, not to
  // both.
  EXPECT_FALSE(std::filesystem::exists(folder() / "Kerv.INI"));

  run = open(user);
  EXPECT_EQ(user.waitWindow(kTitle).geometry, place);
  user.press("?Close");
  user.waitReturn(run);
}

TEST_P(ProcedureSkeletonTest, AnImmediateEndClosesEverythingAndLeavesTheResponseOfInit) {
  grant(kKey);
  ScriptedUser user;
  auto run = open(user);
  user.waitWindow(kTitle);
  user.press("?End");
  // Ending at once skips the normal closing, which would have answered RequestCancelled as the
  // Close button does.
  EXPECT_EQ(user.waitReturn(run), kerv::ui::NoResponse);
  EXPECT_TRUE(user.openTitles().empty());
}

TEST_P(ProcedureSkeletonTest, EachThreadKeepsItsOwnStaticData) {
  grant(kKey);
  ScriptedUser user;
  // Both windows open one after the other on a single thread, so the second finds the count left
  // by the first.
  auto twice = user.start([] {
    KERV_TESTWIN();
    KERV_TESTWIN();
  });
  user.waitWindow(kTitle);
  EXPECT_EQ(user.text("?Openings"), "1");
  auto other = open(user);
  user.settle();
  // Both open windows have the same title, so the script picks the one it wants by its run.
  user.switchTo(other);
  EXPECT_EQ(user.text("?Openings"), "1");
  user.press("?Close");
  user.waitReturn(other);

  user.switchTo(twice);
  user.press("?Close");
  // Closing the first window lets the same thread go on to its second call, so this waits for a
  // new window.
  user.waitWindow(kTitle);
  EXPECT_EQ(user.text("?Openings"), "2");
  user.press("?Close");
  user.waitReturn(twice);
}

TEST_P(ProcedureSkeletonTest, TheHostsClassFixesTheClassChoice) {
  grant(kKey);
  ScriptedUser user;
  // With no host class the list stays enabled and falls to entry 1, "P". "C" fixes entry 2 and
  // disables the list. "p" finds entry 1 whatever its case, and the stored value keeps the small
  // letter.
  for (auto [given, enabled, entry, clase] :
       {std::tuple{"", true, 1, "P"}, std::tuple{"C", false, 2, "C"},
        std::tuple{"p", false, 1, "p"}}) {
    GLO::CLASE_NOM = given;
    // "X" belongs to neither entry, so the class seen afterwards must have been set by the window.
    GLO::CLASE = "X";
    auto run = user.start([] { core::runProcedure<ClassWin>(); });
    user.waitWindow(kTitle);
    EXPECT_EQ(user.enabled("?GLO:CLASE"), enabled) << given;
    EXPECT_EQ(user.selected("?GLO:CLASE"), entry) << given;
    EXPECT_EQ(GLO::CLASE.view(), clase) << given;
    user.close();
    user.waitReturn(run);
  }
  // The host's class is a global that outlives the case, so it is emptied for the cases that
  // follow.
  GLO::CLASE_NOM = "";
}

TEST_P(ProcedureSkeletonTest, TheClassChoiceLeavesAClassListTheRightsDisableDisabled) {
  grant(kKey);
  rule(kKey, "?GLO:CLASE", "1D");
  // An empty host class alone would leave the list enabled, so a disabled list here can only come
  // from the rule. The class still falls to "P".
  GLO::CLASE_NOM = "";
  ScriptedUser user;
  auto run = user.start([] { core::runProcedure<ClassWin>(); });
  user.waitWindow(kTitle);
  EXPECT_FALSE(user.enabled("?GLO:CLASE"));
  EXPECT_EQ(GLO::CLASE.view(), "P");
  user.close();
  user.waitReturn(run);
}

TEST_P(ProcedureSkeletonTest, AProcedureRefusedAsALookupTellsTheUser) {
  ScriptedUser user;
  auto run = open(user, ui::SelectRequest);
  // During a lookup the refusal is shown to the user, and the run ends only once the message is
  // answered.
  const ui::Message refused = user.expectMessage();
  EXPECT_EQ(refused.text, "No tiene permiso para usar|Kerv:TestWin");
  EXPECT_EQ(refused.caption, "Seguridad");
  user.answer(ui::OK);
  EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
  EXPECT_TRUE(user.openTitles().empty());
}

KERV_DB_TEST_SUITE(ProcedureSkeletonTest);

}  // namespace
