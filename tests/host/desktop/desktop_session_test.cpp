// The signed-in desktop: the library started with the host's managers, the menus built from
// the registered procedures, each procedure started on a thread of its own with the host's
// class, and a frame that ends what runs when it closes.
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <memory>
#include <mutex>
#include <thread>

#include "core/exports.h"
#include "core/library.h"
#include "frontends/qt/qt_front_end.h"
#include "host/desktop/desktop.h"
#include "host/desktop/desktop_frame.h"
#include "host/desktop/host_settings.h"
#include "outside/zunel/globals.h"
#include "platform/ui/thread.h"
#include "platform/ui/window.h"
#include "tests/host/desktop/desktop_fixture.h"

namespace {

// What the test procedures saw, by caption.
struct ProcedureRun {
  std::thread::id thread;
  std::string hostClass;
  bool ended = false;
};
std::mutex runsMutex;
std::map<std::string, ProcedureRun> runs;

ProcedureRun runOf(const std::string& caption) {
  std::lock_guard lock(runsMutex);
  return runs[caption];
}

// A window with one button that waits until the user or the host closes it.
void testProcedure(const std::string& caption) {
  {
    std::lock_guard lock(runsMutex);
    runs[caption] = {std::this_thread::get_id(), GLO::CLASE_NOM.clip()};
  }
  kerv::ui::Window w(caption);
  w.button("?Cerrar", "&Cerrar");
  w.open();
  while (w.accept()) {
    const kerv::ui::Event& e = w.event();
    if (e.kind == kerv::ui::EventKind::CloseWindow || e.kind == kerv::ui::EventKind::CloseDown ||
        (e.kind == kerv::ui::EventKind::Accepted && e.control == "?Cerrar"))
      break;
  }
  std::lock_guard lock(runsMutex);
  runs[caption].ended = true;
}

}  // namespace

void KERV_TESTPOSTING() { testProcedure("Contabilizacion de Prueba"); }
void KERV_TESTTOOL() { testProcedure("Herramienta de Prueba"); }
KERV_EXPORT(KERV_TESTPOSTING, "Kerv:TestPosting", "Contabilizacion de Prueba", 2,
            [] { KERV_TESTPOSTING(); })
KERV_EXPORT(KERV_TESTTOOL, "Kerv:TestTool", "Herramienta de Prueba", 7, [] { KERV_TESTTOOL(); })
// Called by other procedures with parameters: no menu can start it.
KERV_EXPORT(KERV_TESTWITHPARAMETERS, "Kerv:TestWithParameters", "Con Parametros", 2, nullptr)

namespace kerv::host::desktop {
namespace {

using namespace std::chrono_literals;
using test::waitFor;

QStringList actionTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  return texts;
}

class DesktopSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::application();
    core::DestructLibraryData();
    core::ConstructLibraryData();
    {
      std::lock_guard lock(runsMutex);
      runs.clear();
    }
    GLO::CLASE_NOM = "";
  }
  void TearDown() override { session_.reset(); }

  DesktopSession& open() {
    session_ = std::make_unique<DesktopSession>(managers_);
    session_->frontEnd().frame()->show();
    return *session_;
  }

  // Starts the procedure as a click on its menu item does, with the class chosen first.
  void startFromMenu(int subsystem, const QString& caption, const QString& hostClass) {
    auto* choice = session_->frontEnd().frame()->findChild<QComboBox*>("hostClass");
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(choice->findText(hostClass));
    for (QAction* a : session_->frame().subsystemMenu(subsystem)->actions()) {
      if (QString(a->text()).remove('&') == caption) return a->trigger();
    }
    FAIL() << "no menu item " << caption.toStdString();
  }

  QMdiSubWindow* waitSubWindow(const QString& title) {
    QMdiSubWindow* found = nullptr;
    waitFor([&] {
      for (QMdiSubWindow* sub : session_->frontEnd().area()->subWindowList())
        if (sub->windowTitle() == title) found = sub;
      return found != nullptr;
    });
    return found;
  }

  test::SettingsFolder settings_;
  HostManagers managers_;
  std::unique_ptr<DesktopSession> session_;
};

TEST_F(DesktopSessionTest, TheLibraryStartsWithTheHostsManagersAndStopsWhenTheDesktopEnds) {
  ASSERT_FALSE(core::InitDone());
  open();
  EXPECT_TRUE(core::InitDone());
  EXPECT_EQ(&core::ErrorManager(), &managers_.errors);
  EXPECT_EQ(&core::IniManager(), &managers_.ini);
  EXPECT_FALSE(core::KillDone());
  session_.reset();
  EXPECT_TRUE(core::KillDone());
}

TEST_F(DesktopSessionTest, TheMenusOfferTheRegisteredProceduresBySubsystem) {
  DesktopSession& session = open();
  QStringList titles;
  for (QAction* a : session.frontEnd().frame()->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"&Archivo", "&1 Núcleo", "&2 Contabilización", "&3 Órdenes",
                                 "&4 Diferidos", "&5 Contabilización de Diferidos",
                                 "&6 Pagos y Bancos", "&7 Herramientas", "&Ventana"}));

  EXPECT_EQ(actionTexts(session.frame().subsystemMenu(2)),
            QStringList({"&Contabilizacion de Prueba"}));
  EXPECT_EQ(actionTexts(session.frame().subsystemMenu(7)), QStringList({"&Herramienta de Prueba"}));
  QMenu* empty = session.frame().subsystemMenu(4);
  ASSERT_EQ(empty->actions().size(), 1);
  EXPECT_FALSE(empty->actions().front()->isEnabled());
}

TEST_F(DesktopSessionTest, AMenuItemRunsItsProcedureOnAThreadOfItsOwnWithTheHostsClass) {
  open();
  startFromMenu(2, "Contabilizacion de Prueba", "Pagar");
  ASSERT_NE(waitSubWindow("Contabilizacion de Prueba"), nullptr);
  startFromMenu(7, "Herramienta de Prueba", "Cobrar");
  ASSERT_NE(waitSubWindow("Herramienta de Prueba"), nullptr);

  const ProcedureRun posting = runOf("Contabilizacion de Prueba");
  const ProcedureRun tool = runOf("Herramienta de Prueba");
  EXPECT_NE(posting.thread, std::this_thread::get_id());
  EXPECT_NE(tool.thread, std::this_thread::get_id());
  EXPECT_NE(posting.thread, tool.thread);
  EXPECT_EQ(posting.hostClass, "P");
  EXPECT_EQ(tool.hostClass, "P") << "the tools take no class: the last one given stays";
  EXPECT_EQ(managers_.ini.Fetch(kHostSection, kClassKey), "C");

  startFromMenu(2, "Contabilizacion de Prueba", "Sin clase");
  ASSERT_TRUE(waitFor([] { return runOf("Contabilizacion de Prueba").hostClass.empty(); }));
}

TEST_F(DesktopSessionTest, ClosingTheFrameEndsTheRunningProceduresAndNothingHangs) {
  DesktopSession& session = open();
  QSignalSpy closed(&session.frontEnd(), &qt::QtFrontEnd::closed);
  startFromMenu(7, "Herramienta de Prueba", "Sin clase");
  ASSERT_NE(waitSubWindow("Herramienta de Prueba"), nullptr);

  session.frontEnd().frame()->close();
  ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
  EXPECT_TRUE(runOf("Herramienta de Prueba").ended);
  EXPECT_TRUE(ui::joinAll(0ms));
  EXPECT_FALSE(session.frontEnd().frame()->isVisible());
}

TEST_F(DesktopSessionTest, TheFrameOpensFirstOverTheScreenAndThenWhereTheUserLeftIt) {
  DesktopSession& session = open();
  QMainWindow* frame = session.frontEnd().frame();
  session.frame().open();
  EXPECT_EQ(frame->geometry(), frame->screen()->availableGeometry());
  frame->setGeometry(40, 30, 700, 500);
  frame->close();
  ASSERT_TRUE(waitFor([&] { return !frame->isVisible(); }));
  EXPECT_FALSE(managers_.ini.Fetch(kHostSection, kFrameKey).empty());

  frame->setGeometry(0, 0, 300, 200);
  session.frame().open();
  EXPECT_EQ(frame->geometry(), QRect(40, 30, 700, 500));
}

TEST_F(DesktopSessionTest, TheWindowMenuListsTheOpenWindowsAndBringsOneForward) {
  DesktopSession& session = open();
  startFromMenu(2, "Contabilizacion de Prueba", "Pagar");
  ASSERT_NE(waitSubWindow("Contabilizacion de Prueba"), nullptr);
  startFromMenu(7, "Herramienta de Prueba", "Pagar");
  ASSERT_NE(waitSubWindow("Herramienta de Prueba"), nullptr);

  QMenu* windows = session.frontEnd().frame()->findChild<QMenu*>("menuVentana");
  ASSERT_NE(windows, nullptr);
  emit windows->aboutToShow();
  QStringList open;
  QAction* first = nullptr;
  for (QAction* a : windows->actions()) {
    if (a->objectName() != "openWindow") continue;
    open << a->text();
    if (!first) first = a;
  }
  EXPECT_EQ(actionTexts(windows).mid(0, 2), QStringList({"&Cascada", "&Mosaico"}));
  EXPECT_EQ(open, QStringList({"&1 Contabilizacion de Prueba", "&2 Herramienta de Prueba"}));
  ASSERT_NE(first, nullptr);
  first->trigger();
  EXPECT_EQ(session.frontEnd().area()->activeSubWindow()->windowTitle(),
            "Contabilizacion de Prueba");
}

}  // namespace
}  // namespace kerv::host::desktop
