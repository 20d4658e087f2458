// The INI manager, the process class, the translator, previews, file dialogs and the shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontends/headless/scripted_user.h"
#include "platform/types/date_picture.h"
#include "platform/ui/front_end.h"
#include "platform/ui/ini_manager.h"
#include "platform/ui/message.h"
#include "platform/ui/process.h"
#include "platform/ui/translator.h"
#include "platform/ui/window_manager.h"
#include "tests/support/full_disk.h"

namespace kerv::ui {
namespace {

using headless::ScriptedUser;

// Runs the platform's services against real files in a temporary folder or against a scripted user
// that stands in for the screen. The ini tests call the manager directly and read back what
// reached the disk. The others start a procedure with start, drive it step by step and collect its
// end with waitReturn. The started lambdas hold the test's local objects by reference, so
// waitReturn has to come before those objects go out of scope.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs running side by side, and tests within
    // one program, from sharing files.
    dir_ = std::filesystem::temp_directory_path() /
           ("kerv-ui-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that crashed may have left a folder of the same name, since process ids are
    // reused; the test must start with an empty one.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // Runs after failed assertions too, and remove_all also copes with the test that puts a folder
  // where the ini file was.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

using Ini = TempFolder;

TEST_F(Ini, AWindowsPlaceIsStoredUnderItsKeyAndRestored) {
  IniManager ini(dir_ / "Kerv.INI");
  Window stored("W");
  stored.setGeometry({10, 20, 640, 480});
  ini.Update("Kerv:WinContCIG", stored);
  // A plain value goes into the same file as the window's place; it is read back at the end to
  // show that neither disturbs the other.
  ini.Update("Kerv:Frame", "Other", "x");

  Window restored("W"), untouched("W");
  ini.Fetch("kerv:wincontcig", restored);  // sections ignore letter case
  EXPECT_EQ(restored.geometry(), (Geometry{10, 20, 640, 480}));
  untouched.setGeometry({1, 2, 3, 4});
  ini.Fetch("Kerv:SlcCIGCont", untouched);  // nothing saved: left as it is
  EXPECT_EQ(untouched.geometry(), (Geometry{1, 2, 3, 4}));

  // A second manager on the same file, while the first still lives, has to find the place the
  // first one stored. With PlaceOnly just the position is taken: x and y become 10 and 20, while
  // the window keeps its own 100 by 50.
  IniManager placeOnly(dir_ / "Kerv.INI", IniManager::AsGiven, IniManager::PlaceOnly);
  Window moved("W");
  moved.setGeometry({0, 0, 100, 50});
  placeOnly.Fetch("Kerv:WinContCIG", moved);
  EXPECT_EQ(moved.geometry(), (Geometry{10, 20, 100, 50}));
  EXPECT_EQ(ini.Fetch("Kerv:Frame", "Other"), "x");
  EXPECT_EQ(ini.Fetch("Kerv:Frame", "Missing", "default"), "default");
}

// A file edited elsewhere may end its lines with several carriage returns: none is part of a
// value, so rewriting the file for another value changes nothing.
TEST_F(Ini, ValuesKeepNoCarriageReturnsThroughRewrites) {
  // Binary mode writes these bytes unchanged, so the value's line really ends in two carriage
  // returns and a line feed.
  std::ofstream(dir_ / "Kerv.INI", std::ios::binary) << "[Rutas]\r\nACH=C:\\ach.txt\r\r\n";
  IniManager ini(dir_ / "Kerv.INI");
  EXPECT_EQ(ini.Fetch("Rutas", "ACH"), "C:\\ach.txt");
  // The first call adds the key and the second changes it, so ACH has to survive both kinds of
  // rewrite.
  ini.Update("Rutas", "Otra", "1");
  ini.Update("Rutas", "Otra", "2");
  EXPECT_EQ(ini.Fetch("Rutas", "ACH"), "C:\\ach.txt");
}

// A change that cannot be written (a full disk, a folder where the file should be) throws
// nothing, leaves the file and its folder as they were and says why.
TEST_F(Ini, AChangeThatCannotBeWrittenKeepsTheOldFileAndSaysWhy) {
  // X=10 differs from the x of 1 in the refused geometry, so a change that slipped through would
  // show in the value fetched later.
  std::ofstream(dir_ / "Kerv.INI") << "[Kerv:WinContCIG]\nX=10\n";
  IniManager ini(dir_ / "Kerv.INI");
  Window wide("W");
  wide.setGeometry({1, 2, 3, 4});
  {
    // The inner block ends the full disk before the test needs to create a folder.
    kerv::test::FullDisk full(16);
    const data::WholeFileResult saved = ini.Update("Kerv:WinContCIG", wide);
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.message.find("Kerv.INI"), std::string::npos) << saved.message;
    // A plain value takes another overload of Update than a window does; both must report the
    // failure in their result.
    const data::WholeFileResult value = ini.Update("Rutas", "ACH", std::string(64, 'c'));
    EXPECT_FALSE(value.ok());
  }
  // The refused change must not linger in the manager's memory either: the answer is 10, not 1.
  EXPECT_EQ(ini.Fetch("Kerv:WinContCIG", "X"), "10");
  // Comparing the whole folder listing also catches a temporary file left behind by the failed
  // save.
  EXPECT_EQ(kerv::test::folderNames(dir_), std::set<std::string>{"Kerv.INI"});

  std::filesystem::remove(dir_ / "Kerv.INI");
  std::filesystem::create_directory(dir_ / "Kerv.INI");
  // Declared outside the macro so that the assignment inside EXPECT_NO_THROW can still be examined
  // afterwards.
  data::WholeFileResult saved;
  EXPECT_NO_THROW(saved = ini.Update("Kerv:WinContCIG", wide));
  EXPECT_EQ(saved.message, "No se pudo guardar el archivo " + (dir_ / "Kerv.INI").string() +
                               ": en su lugar hay una carpeta. Se conserva el archivo anterior.");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Kerv.INI"));
  EXPECT_EQ(kerv::test::folderNames(dir_), std::set<std::string>{"Kerv.INI"});
  // With the file gone, the default comes back; the 10 fetched earlier is not served from memory.
  EXPECT_EQ(ini.Fetch("Kerv:WinContCIG", "X", "ninguno"), "ninguno");
}

TEST(Process, EveryRowGoesToTheRecordStepWithProgress) {
  ScriptedUser user;
  struct Counting : ProcessClass {
    std::vector<int> seen;
    // Points at the row counter of the enclosing Report, whose constructor sets it; TakeRecord
    // dereferences it, so it must be set before Run.
    int* current = nullptr;
    Level TakeRecord() override {
      seen.push_back(*current);
      // The size is tested after the push, so the third row is still recorded before Notify ends
      // the run.
      return seen.size() == 3 ? Level::Notify : Level::Benign;
    }
  };
  struct Report : WindowManager {
    Counting process;
    int row = 0;
    Window w{"Generando Reporte ..."};
    // The base class is built before the member w, so the controls are declared in the body, where
    // w exists.
    Report() : WindowManager(w) {
      w.progress("?Progress:Thermometer");
      w.prompt("?Progress:PctText", "");
      w.button("?Progress:Cancel", "Cancel");
      process.current = &row;
    }
    Level TakeWindowEvent() override {
      if (event().kind == EventKind::OpenWindow) {
        // The counter is raised before the test, so the reader answers 0 for rows 1 to 4 and 33
        // after that. The final 4 is the total that the progress is measured against.
        process.Init([this] { return ++row <= 4 ? 0 : 33; }, 4);
        process.SetProgress(w, "?Progress:Thermometer", "?Progress:PctText");
        // The rows are worked through inside the opening event, before the base class handles it.
        process.Run(*this);
      }
      return WindowManager::TakeWindowEvent();
    }
  } report;
  auto run = user.start([&] { return report.Run(); });
  user.waitWindow("Generando Reporte ...");
  EXPECT_EQ(report.process.seen, (std::vector<int>{1, 2, 3}));  // Notify stopped it
  // Three of the four announced rows were taken: 3 / 4 gives 75.
  EXPECT_EQ(user.window().control("?Progress:Thermometer")->progress, 75);
  EXPECT_EQ(user.text("?Progress:PctText"), "75 %");
  user.close();
  user.waitReturn(run);
}

TEST(Process, AOneRowProcessTakesOneRowAndStopsWhenTheWindowCloses) {
  ScriptedUser user;
  struct Report : WindowManager {
    ProcessClass process;
    std::int64_t taken = 0;
    Window w{"Uno"};
    Report() : WindowManager(w) {}
    Level TakeWindowEvent() override {
      if (event().kind == EventKind::OpenWindow) {
        process.InitOneRow();
        taken = process.Run(*this);
        // Ends the window without any step by the user, which is why the test goes straight to
        // waitReturn.
        SetResponse(RequestCompleted);
      }
      return WindowManager::TakeWindowEvent();
    }
  } report;
  auto run = user.start([&] { return report.Run(); });
  EXPECT_EQ(user.waitReturn(run), RequestCompleted);
  EXPECT_EQ(report.taken, 1);
}

TEST(Translator, TranslatesWindowTextsButNotValues) {
  ScriptedUser user;
  Translator translator;
  translator.add("Salir", "Exit");
  translator.add("Orden", "Order");
  struct Translated : WindowManager {
    // Deliberately the same word as the button's text, so a translator that also touched values
    // would turn it into Exit.
    std::string value = "Salir";
    Window w{"Orden"};
    explicit Translated(Translator& t) : WindowManager(w) {
      w.entry("?VALUE", value);
      w.button("?Close", "Salir");
      AddItem(t);
    }
  } win(translator);
  auto run = user.start([&] { return win.Run(); });
  // The title is translated as well, so the window can only be found under its new name.
  user.waitWindow("Order");
  EXPECT_EQ(user.text("?Close"), "Exit");
  EXPECT_EQ(user.text("?VALUE"), "Salir");
  user.close();
  user.waitReturn(run);
}

// A date that does not exist is refused with a message; the entry keeps the text and the
// focus, and the variable keeps its date. A real date is taken.
TEST(DateEntry, ADateThatDoesNotExistIsSaidSoAndKeepsTheFocus) {
  ScriptedUser user;
  struct Dated : WindowManager {
    Date date = 0;
    Window w{"Fechas"};
    Dated() : WindowManager(w) {
      // The variables from and other are declared after w but already exist here, because the body
      // runs once all members are initialised.
      w.entry("?FECHA", date, "@d6.");
      w.entry("?DESDE", from, "@D10.");
      w.entry("?OTRA", other);
      w.button("?Close", "Salir");
    }
    std::string other;
    Date from = 0;
  } win;
  auto run = user.start([&] { return win.Run(); });
  user.waitWindow("Fechas");
  user.set("?FECHA", "31.02.2024");
  const Message said = user.expectMessage();
  EXPECT_EQ(said.text, "La fecha 31.02.2024 no es válida");
  EXPECT_EQ(said.icon, Icon::Exclamation);
  user.answer(OK);
  EXPECT_EQ(user.text("?FECHA"), "31.02.2024");
  EXPECT_EQ(user.focus(), "?FECHA");
  // 2024 is a leap year, so the 29th is the last day of February that is taken; the 30th and 31st
  // are refused.
  user.set("?FECHA", "29.02.2024");
  EXPECT_FALSE(user.messagePending());
  // Year first: the entry's own layout decides.
  user.set("?DESDE", "2024.02.29");
  EXPECT_FALSE(user.messagePending());
  user.set("?DESDE", "2024.02.30");
  EXPECT_EQ(user.expectMessage().text, "La fecha 2024.02.30 no es válida");
  user.answer(OK);
  user.set("?DESDE", "2024.02.28");
  user.close();
  user.waitReturn(run);
  // makeDate takes the month first, whatever layout the entry uses.
  EXPECT_EQ(win.date, makeDate(2, 29, 2024));
  EXPECT_EQ(win.from, makeDate(2, 28, 2024));
}

struct TwoPages : report::PageSource {
  report::Page pages[2];
  static report::TextItem text(std::string s) {
    report::TextItem t;
    t.text = std::move(s);
    return t;
  }
  TwoPages() {
    pages[0].items.push_back(text("Comprobante 1"));
    // A line between two texts shows that previewTexts leaves out items that are not text.
    pages[0].items.push_back(report::LineItem{});
    pages[0].items.push_back(text("Total 100.00"));
    pages[1].items.push_back(text("Comprobante 2"));
  }
  int pageCount() override { return 2; }
  // Returns a reference into this object, so the source has to outlive the preview; i counts from
  // 0.
  const report::Page& page(int i) override { return pages[i]; }
};

TEST(Preview, PagesAreReadOnDemandAndTheAnswerComesBack) {
  for (bool print : {true, false}) {
    ScriptedUser user;
    TwoPages pages;
    auto run = user.start([&] { return static_cast<int>(preview(pages, "Vista previa")); });
    EXPECT_EQ(user.expectPreview(), 2);
    EXPECT_EQ(user.previewTitle(), "Vista previa");
    EXPECT_EQ(user.previewTexts(0), (std::vector<std::string>{"Comprobante 1", "Total 100.00"}));
    EXPECT_EQ(user.previewTexts(1), (std::vector<std::string>{"Comprobante 2"}));
    print ? user.print() : user.closePreview();
    EXPECT_EQ(user.waitReturn(run),
              static_cast<int>(print ? PreviewAnswer::Print : PreviewAnswer::Close));
  }
}

TEST(Files, DialogsTakeThePresetAnswersAndTheShellIsRecorded) {
  ScriptedUser user;
  // One answer for two dialogs: the first takes it, and the second finds none left and returns no
  // file.
  user.presetFile("/tmp/ach.txt");
  user.presetOpenResult(31);
  std::optional<std::string> first, second;
  int shell = 0;
  auto run = user.start([&] {
    first = pickFile({"Archivo", FileDialog::Mode::Save, "a.txt", {{"Texto", "*.txt"}}});
    second = pickFile({"Otro", FileDialog::Mode::Open, "", {}});
    shell = openWithProgram("/tmp/rru.txt");
  });
  user.waitReturn(run);
  EXPECT_EQ(first, "/tmp/ach.txt");
  EXPECT_EQ(second, std::nullopt);
  EXPECT_EQ(shell, 31);
  // Stops the test here if a dialog is missing, because the next lines index the list. The dialog
  // that returned nothing is recorded too.
  ASSERT_EQ(user.fileDialogs().size(), 2u);
  EXPECT_EQ(user.fileDialogs()[0].mode, FileDialog::Mode::Save);
  EXPECT_EQ(user.fileDialogs()[0].filters.front().second, "*.txt");
  EXPECT_EQ(user.openedFiles(), std::vector<std::string>{"/tmp/rru.txt"});
}

}  // namespace
}  // namespace kerv::ui
