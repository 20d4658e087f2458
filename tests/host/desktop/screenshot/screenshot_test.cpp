// The picture of the desktop for the documentation: the demo company signed in, the class
// "Pagar" chosen and the posting window of orders open. Taken only when KERV_SCREENSHOT_DIR
// names the folder to write it to (run it under a display server):
//
//   export KERV_SCREENSHOT_DIR=$PWD/docs
//   xvfb-run -a -s "-screen 0 1280x960x24" build/tests/test_host_desktop_screenshot
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <filesystem>

#include "frontends/qt/mdi_window.h"
#include "frontends/qt/qt_front_end.h"
#include "host/desktop/desktop.h"
#include "host/desktop/desktop_frame.h"
#include "host/desktop/host_settings.h"
#include "host/init_db.h"
#include "host/sign_in.h"
#include "outside/zunel/globals.h"
#include "platform/data/database.h"
#include "tests/host/desktop/desktop_fixture.h"

namespace kerv::host::desktop {
namespace {

TEST(DesktopScreenshot, TheDesktopWithAPostingWindowOpen) {
  const QByteArray folder = qgetenv("KERV_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "set KERV_SCREENSHOT_DIR to take the screenshot";
  test::application();
  QDir().mkpath(QString::fromUtf8(folder));
  test::SettingsFolder settings;

  const std::filesystem::path db =
      std::filesystem::temp_directory_path() / ("kerv-screenshot-" + std::to_string(::getpid()));
  std::filesystem::remove(db);
  data::openDatabase(db.string());
  const std::string password = generatePassword();
  ASSERT_EQ(initDatabase({.demo = true, .demoPassword = password}).outcome, InitDbOutcome::Created);
  ASSERT_TRUE(signIn("DEMO", password).ok);

  HostManagers managers;
  {
    DesktopSession session(managers);
    QMainWindow* frame = session.frontEnd().frame();
    frame->resize(1010, 850);
    frame->show();
    auto* choice = frame->findChild<QComboBox*>("hostClass");
    choice->setCurrentIndex(choice->findText("Pagar"));
    QMenu* posting = session.frame().subsystemMenu(2);
    for (QAction* item : posting->actions())
      if (QString(item->text()).remove('&') == "Contabilizacion de Ordenes") item->trigger();
    ASSERT_TRUE(test::waitFor([&] { return !session.frontEnd().windows().empty(); }));
    QTest::qWait(500);
    session.frontEnd().subWindow(session.frontEnd().windows().front())->move(470, 8);

    posting->popup(
        frame->mapToGlobal(frame->menuBar()->actionGeometry(posting->menuAction()).bottomLeft()));
    QTest::qWait(500);
    const QRect place(frame->mapToGlobal(QPoint(0, 0)), frame->frameGeometry().size());
    frame->screen()
        ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
        .save(QString::fromUtf8(folder) + "/screenshot-host.png");
    posting->hide();
  }
  data::closeDatabase();
  std::filesystem::remove(db);
}

}  // namespace
}  // namespace kerv::host::desktop
