// Every procedure of the host's menus opened as a user opens it, on the demo company, in the
// real Qt view: what each window shows is checked (window_check.h), and so are the menus.
// A procedure that opens no window of its own (it tells something and ends) is named in the
// test's output with what it said.
#include <unistd.h>

#include <QAction>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "core/exports.h"
#include "frontends/qt/mdi_window.h"
#include "frontends/qt/preview_view.h"
#include "frontends/qt/qt_front_end.h"
#include "host/desktop/desktop.h"
#include "host/desktop/desktop_frame.h"
#include "host/desktop/host_settings.h"
#include "host/init_db.h"
#include "host/sign_in.h"
#include "host/start_exported.h"
#include "platform/data/database.h"
#include "platform/data/driver.h"
#include "platform/ui/thread.h"
#include "tests/host/desktop/desktop_fixture.h"
#include "tests/host/desktop/screenshot/window_check.h"

namespace kerv::host::desktop {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Offscreen, the screen of a common laptop, 1280×800 (the platform's own is 800×600); a real
// display keeps its own screen.
void useLaptopScreen() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() ? qEnvironmentVariableIsSet("DISPLAY") : platform != "offscreen") return;
  const fs::path config =
      fs::temp_directory_path() / ("kerv-offscreen-screen-" + std::to_string(::getpid()) + ".json");
  std::ofstream(config) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280,)"
                        << R"( "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str());
}

std::vector<QMessageBox*> openBoxes(QWidget* frame) {
  std::vector<QMessageBox*> out;
  for (QMessageBox* box : frame->findChildren<QMessageBox*>())
    if (box->isVisible()) out.push_back(box);
  return out;
}

std::vector<QFileDialog*> openFileDialogs(QWidget* frame) {
  std::vector<QFileDialog*> out;
  for (QFileDialog* dialog : frame->findChildren<QFileDialog*>())
    if (dialog->isVisible()) out.push_back(dialog);
  return out;
}

// The demo database, signed in as DEMO, and the desktop on it.
class DesktopWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    useLaptopScreen();
    test::application();
  }

  void SetUp() override {
    db_ = fs::temp_directory_path() / ("kerv-windows-" + std::to_string(::getpid()));
    test::openDemoDesktop(db_, managers_, session_);
    ASSERT_NE(session_, nullptr);
    ASSERT_TRUE(test::waitFor([&] { return frame()->isVisible(); }));
  }

  void TearDown() override {
    session_.reset();
    data::closeDatabase();
    fs::remove(db_);
  }

  QMainWindow* frame() { return session_->frontEnd().frame(); }
  qt::QtFrontEnd& frontEnd() { return session_->frontEnd(); }

  bool somethingShown() {
    return !frontEnd().windows().empty() || !openBoxes(frame()).empty() ||
           !frontEnd().previews().empty() || !openFileDialogs(frame()).empty();
  }

  void settle() {
    for (int i = 0; i < 5; ++i) {
      ui::waitIdle(2000ms);
      QTest::qWait(30);
    }
  }

  // Ends what the procedure left open: the newest window asked to close, each message
  // answered with its escape (or default) button, previews and file dialogs closed.
  bool closeEverything(std::vector<std::string>& said) {
    return test::waitFor(
        [&] {
          for (QMessageBox* box : openBoxes(frame())) {
            if (said.empty() || said.back() != box->text().toStdString())
              said.push_back(box->text().toStdString());
            QAbstractButton* answer =
                box->escapeButton() ? box->escapeButton() : box->defaultButton();
            if (!answer && !box->buttons().empty()) answer = box->buttons().front();
            if (answer) answer->click();
          }
          for (qt::PreviewView* preview : frontEnd().previews())
            preview->finish(ui::PreviewAnswer::Close);
          for (QFileDialog* dialog : openFileDialogs(frame())) dialog->reject();
          const std::vector<ui::WindowId> open = frontEnd().windows();
          if (!open.empty()) {
            if (qt::MdiWindow* sub = frontEnd().subWindow(open.back());
                sub && sub->widget()->isEnabled())
              sub->close();
          }
          QTest::qWait(20);
          return ui::joinAll(0ms) && !somethingShown();
        },
        8000);
  }

  // Closes the newer windows and the messages until `count` windows are left.
  bool closeNewerThan(std::size_t count) {
    return test::waitFor(
        [&] {
          for (QMessageBox* box : openBoxes(frame())) {
            QAbstractButton* answer =
                box->escapeButton() ? box->escapeButton() : box->defaultButton();
            if (answer) answer->click();
          }
          const std::vector<ui::WindowId> open = frontEnd().windows();
          if (open.size() > count) {
            qt::MdiWindow* sub = frontEnd().subWindow(open.back());
            if (sub && sub->widget()->isEnabled()) sub->close();
          }
          QTest::qWait(20);
          ui::waitIdle(1000ms);
          return frontEnd().windows().size() <= count && openBoxes(frame()).empty();
        },
        5000);
  }

  // As closing the frame ends them, for a procedure the user could not close.
  bool endEverything() {
    ui::closeAll();
    return test::waitFor([&] { return ui::joinAll(0ms) && !somethingShown(); }, 20000);
  }

  fs::path db_;
  test::SettingsFolder settings_;
  HostManagers managers_;
  std::unique_ptr<DesktopSession> session_;
};

TEST_F(DesktopWindows, EveryProcedureOfTheMenusShowsAWindowAUserCanRead) {
  const QSize room = frontEnd().area()->viewport()->size();
  const QString pictures = qEnvironmentVariable("KERV_WINDOW_PICTURES");
  const QString only = qEnvironmentVariable("KERV_WINDOWS_ONLY");
  int opened = 0;
  std::vector<std::string> findings;
  std::vector<std::string> withoutWindow;
  for (QAction* menuAction : frame()->menuBar()->actions()) {
    QMenu* menu = menuAction->menu();
    if (!menu || menu->objectName() == "menuArchivo" || menu->objectName() == "menuVentana")
      continue;
    for (QAction* item : menu->actions()) {
      if (!item->isEnabled() || item->isSeparator() || item->objectName().isEmpty()) continue;
      if (!only.isEmpty() && !item->objectName().contains(only)) continue;
      const std::string label = test::withoutMnemonic(item->text()).toStdString();
      item->trigger();
      ASSERT_TRUE(test::waitFor([&] { return somethingShown() || ui::joinAll(0ms); }, 15000))
          << label;
      settle();
      std::set<ui::WindowId> seen;
      for (ui::WindowId id : frontEnd().windows()) {
        qt::MdiWindow* sub = frontEnd().subWindow(id);
        if (!sub || !sub->isVisible()) continue;
        seen.insert(id);
        const test::WindowCheck check(sub, room);
        if (!pictures.isEmpty())
          sub->grab().save(pictures + "/" + item->objectName().remove("KERV:") + ".png");
        for (const std::string& f : check.findings()) findings.push_back(label + " › " + f);
      }
      // The lookups its "..." buttons open, one at a time, each closed before the next.
      if (seen.size() == 1) {
        QWidget* view = frontEnd().subWindow(*seen.begin())->widget();
        for (QPushButton* button : view->findChildren<QPushButton*>()) {
          if (button->text() != "..." || !button->isVisible() || !button->isEnabled()) continue;
          button->click();
          settle();
          const std::vector<ui::WindowId> now = frontEnd().windows();
          if (now.size() > 1) {
            qt::MdiWindow* sub = frontEnd().subWindow(now.back());
            const test::WindowCheck check(sub, room);
            for (const std::string& f : check.findings()) findings.push_back(label + " › " + f);
            ++opened;
          }
          if (!closeNewerThan(1)) break;
        }
      }
      opened += static_cast<int>(seen.size());
      std::vector<std::string> said;
      if (!closeEverything(said)) {
        findings.push_back(label + " does not close when its windows and messages are closed");
        ASSERT_TRUE(endEverything()) << label << " does not end";
      }
      for (const std::string& text : said)
        if (test::looksEnglish(QString::fromStdString(text)))
          findings.push_back(label + " says English: " + text);
      if (seen.empty()) {
        std::string told;
        for (const std::string& text : said) told += (told.empty() ? "" : " / ") + text;
        withoutWindow.push_back(label + ": " + (told.empty() ? "(nothing)" : told));
      }
    }
  }
  std::cout << "[ DesktopWindows ] opened " << opened << " windows\n";
  for (const core::ExportedProcedure& p : core::exports())
    if (!canStartByName(p))
      std::cout << "[ not in the menus ] " << p.name << " \"" << p.caption
                << "\": takes parameters; the procedures that need it start it\n";
  for (const std::string& w : withoutWindow) std::cout << "[ no window ] " << w << "\n";
  for (const std::string& f : findings) ADD_FAILURE() << f;
  EXPECT_GT(opened, 40);
}

// The forms the charge browses open: the header and the item forms, to insert and to change,
// each checked as the menus' windows are and closed without saving.
TEST_F(DesktopWindows, TheFormsTheChargeBrowsesOpenAreReadable) {
  const QSize room = frontEnd().area()->viewport()->size();
  std::vector<std::string> findings;
  int forms = 0;
  for (const char* browse : {"KERV:BRWDFR", "KERV:BRWDFR_COPY"}) {
    QAction* item = frame()->menuBar()->findChild<QAction*>(browse);
    ASSERT_NE(item, nullptr) << browse;
    item->trigger();
    ASSERT_TRUE(test::waitFor([&] { return frontEnd().windows().size() == 1; }, 15000)) << browse;
    settle();
    QWidget* view = frontEnd().subWindow(frontEnd().windows().front())->widget();
    std::vector<QTabWidget*> sheets{nullptr};
    for (QTabWidget* sheet : view->findChildren<QTabWidget*>()) sheets.push_back(sheet);
    std::set<QPushButton*> pressed;
    for (QTabWidget* sheet : sheets) {
      for (int page = 0; page < (sheet ? sheet->count() : 1); ++page) {
        if (sheet) sheet->setCurrentIndex(page);
        settle();
        for (QPushButton* button : view->findChildren<QPushButton*>()) {
          const QString text = test::withoutMnemonic(button->text());
          if ((text != "Insertar" && text != "Cambiar") || !button->isVisible() ||
              !button->isEnabled() || !pressed.insert(button).second)
            continue;
          const std::string label = std::string(browse) + " › " + text.toStdString();
          button->click();
          settle();
          const std::vector<ui::WindowId> now = frontEnd().windows();
          if (now.size() > 1) {
            const test::WindowCheck check(frontEnd().subWindow(now.back()), room);
            for (const std::string& f : check.findings()) findings.push_back(label + " › " + f);
            ++forms;
          } else {
            findings.push_back(label + " opens no form");
          }
          ASSERT_TRUE(closeNewerThan(1)) << label;
        }
      }
    }
    std::vector<std::string> said;
    ASSERT_TRUE(closeEverything(said)) << browse;
  }
  for (const std::string& f : findings) ADD_FAILURE() << f;
  EXPECT_GE(forms, 8);
}

// The procedures that take texts, started as the windows that need them start them, with a
// document of the demo company: each window checked as the menus' windows are.
TEST_F(DesktopWindows, TheWindowsStartedWithTextsAreReadable) {
  struct Start {
    const char* name;
    const char* texts;  // a query whose first row gives the texts
  };
  const QSize room = frontEnd().area()->viewport()->size();
  std::vector<std::string> findings;
  for (const Start& start :
       {Start{"KERV:WINCIGANULA",
              "SELECT CNSCIG, N_CBTE, COMPROBANTE FROM CIG WHERE N_CBTE <> '' ORDER BY CNSCIG"},
        Start{"KERV:WINNDCANULA", "SELECT NDCCNS, 'NC' FROM NDC ORDER BY NDCCNS"},
        Start{"KERV:WINPOLCONTABLE", "SELECT 'CXPGASTO'"}, Start{"KERV:WINREIMPCIGC", "SELECT 'C'"},
        Start{"KERV:WINWORD", "SELECT 'R1'"}}) {
    const core::ExportedProcedure* procedure = core::findExport(start.name);
    ASSERT_NE(procedure, nullptr) << start.name;
    std::unique_ptr<data::Cursor> row = data::connection().query(start.texts);
    ASSERT_TRUE(row && row->next()) << start.texts;
    std::vector<std::string> texts;
    for (int i = 0; i < row->columns(); ++i) texts.emplace_back(row->text(i));
    row.reset();
    ui::start(exportedCall(*procedure, ui::NoRequest, texts));
    ASSERT_TRUE(test::waitFor([&] { return somethingShown() || ui::joinAll(0ms); }, 15000))
        << start.name;
    settle();
    int shown = 0;
    for (ui::WindowId id : frontEnd().windows()) {
      const test::WindowCheck check(frontEnd().subWindow(id), room);
      for (const std::string& f : check.findings())
        findings.push_back(std::string(start.name) + " › " + f);
      ++shown;
    }
    std::vector<std::string> said;
    ASSERT_TRUE(closeEverything(said)) << start.name;
    std::string told;
    for (const std::string& text : said) told += " / " + text;
    EXPECT_EQ(shown, 1) << start.name << " showed no window, and said:" << told;
  }
  for (const std::string& f : findings) ADD_FAILURE() << f;
}

TEST_F(DesktopWindows, MenuItemsAreSpanishDistinctAndHaveMnemonics) {
  for (QAction* menuAction : frame()->menuBar()->actions()) {
    QMenu* menu = menuAction->menu();
    ASSERT_NE(menu, nullptr);
    std::set<QString> labels;
    std::set<QChar> keys;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator() || !item->isEnabled()) continue;
      const QString text = item->text();
      const QString plain = test::withoutMnemonic(text);
      EXPECT_TRUE(labels.insert(plain).second)
          << menuAction->text().toStdString() << ": two items read " << plain.toStdString();
      EXPECT_FALSE(test::looksEnglish(plain)) << plain.toStdString();
      const qsizetype mark = text.indexOf(QRegularExpression("&[^&]"));
      EXPECT_GE(mark, 0) << plain.toStdString() << " has no mnemonic";
    }
  }
}

}  // namespace
}  // namespace kerv::host::desktop
