// The library's own frame in the desktop: started from the host's menu, its two menu items
// open the deferred-charges browse and the inflation adjustment side by side, each on a
// thread of its own, while the frame stays usable. When KERV_SCREENSHOT_DIR names a folder
// the picture is written there as screenshot-frame.png (run it under a display server).
#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <filesystem>

#include "frontends/qt/qt_front_end.h"
#include "host/desktop/desktop.h"
#include "host/desktop/desktop_frame.h"
#include "host/desktop/host_settings.h"
#include "host/init_db.h"
#include "host/sign_in.h"
#include "platform/data/database.h"
#include "tests/host/desktop/desktop_fixture.h"

namespace kerv::host::desktop {
namespace {

int subWindowsTitled(DesktopSession& session, const QString& title) {
  int count = 0;
  for (QMdiSubWindow* sub : session.frontEnd().area()->subWindowList())
    if (sub->windowTitle() == title) ++count;
  return count;
}

QMdiSubWindow* subWindowTitled(DesktopSession& session, const QString& title) {
  for (QMdiSubWindow* sub : session.frontEnd().area()->subWindowList())
    if (sub->windowTitle() == title) return sub;
  return nullptr;
}

void trigger(QWidget* window, const char* item) {
  auto* action = window->findChild<QAction*>(item);
  ASSERT_NE(action, nullptr) << item;
  action->trigger();
}

TEST(DesktopLibraryFrame, ItsMenuOpensTheBrowseAndTheAdjustmentSideBySide) {
  test::application();
  test::SettingsFolder settings;
  const std::filesystem::path db =
      std::filesystem::temp_directory_path() / ("kerv-frame-" + std::to_string(::getpid()));
  std::filesystem::remove(db);
  data::openDatabase(db.string());
  const std::string password = generatePassword();
  ASSERT_EQ(initDatabase({.demo = true, .demoPassword = password}).outcome, InitDbOutcome::Created);
  ASSERT_TRUE(signIn("DEMO", password).ok);

  HostManagers managers;
  {
    DesktopSession session(managers);
    QMainWindow* desktop = session.frontEnd().frame();
    desktop->resize(1100, 850);
    desktop->show();
    for (QAction* item : session.frame().subsystemMenu(1)->actions())
      if (QString(item->text()).remove('&') == "Sistema de Contabilidad") item->trigger();
    ASSERT_TRUE(test::waitFor([&] { return subWindowTitled(session, "Sistema de Contabilidad"); }));
    QMdiSubWindow* frame = subWindowTitled(session, "Sistema de Contabilidad");

    trigger(frame, "?PROCESOSPREPARACION");
    trigger(frame, "?PROCESOSPREPARACION");
    trigger(frame, "?PROCESOSITEM2");
    ASSERT_TRUE(test::waitFor([&] {
      return subWindowsTitled(session, "Browse the DFR File") == 2 &&
             subWindowsTitled(session, "Ajustes por Inflación") == 1;
    }));
    if (const QByteArray folder = qgetenv("KERV_SCREENSHOT_DIR"); !folder.isEmpty()) {
      QDir().mkpath(QString::fromUtf8(folder));
      session.frontEnd().area()->tileSubWindows();
      frame->raise();
      QTest::qWait(500);
      const QRect place(desktop->mapToGlobal(QPoint(0, 0)), desktop->frameGeometry().size());
      desktop->screen()
          ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
          .save(QString::fromUtf8(folder) + "/screenshot-frame.png");
    }
    // The frame still answers while the three windows it started wait for their users.
    trigger(frame, "?PROCESOSITEM2");
    ASSERT_TRUE(
        test::waitFor([&] { return subWindowsTitled(session, "Ajustes por Inflación") == 2; }));
  }
  data::closeDatabase();
  std::filesystem::remove(db);
}

}  // namespace
}  // namespace kerv::host::desktop
