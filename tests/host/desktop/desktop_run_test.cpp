// The desktop from the sign-in to the close of its frame, as the program runs it.
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "core/library.h"
#include "host/desktop/desktop.h"
#include "host/desktop/host_settings.h"
#include "host/desktop/sign_in_dialog.h"
#include "host/sign_in.h"
#include "outside/zunel/records.h"
#include "platform/data/table.h"
#include "tests/host/desktop/desktop_fixture.h"
#include "tests/support/db_test.h"

namespace kerv::host::desktop {
namespace {

constexpr const char* kPassword = "Otra-Clave-9";

template <class W>
W* shownTopLevel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
  return nullptr;
}

class DesktopRunTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    test::application();
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ::setenv("XDG_STATE_HOME", (settings_.path() / "state").c_str(), 1);
    core::DestructLibraryData();
    core::ConstructLibraryData();
    createTables<zunel::VKUSR_Record, zunel::EMP_Record, zunel::VCT_Record>();
    data::Table<zunel::EMP_Record> company;
    company.clear();
    company.COMPANIA = "01";
    company.RAZONSOCIAL = "Comercializadora Andina S.A.S.";
    ASSERT_EQ(company.add(), 0);
    ASSERT_EQ(
        createUser({.id = "LUIS", .name = "Luis", .group = "ADM", .company = "01", .site = "001"},
                   kPassword),
        0);
  }
  void TearDown() override {
    ::unsetenv("XDG_STATE_HOME");
    DbTest::TearDown();
  }

  test::SettingsFolder settings_;
};

TEST_P(DesktopRunTest, TheUserSignsInWorksAndClosesTheFrameAndTheLibraryShutsDown) {
  bool signedIn = false, frameSeen = false, initSeen = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (!signedIn) {
      auto* dialog = shownTopLevel<SignInDialog>();
      if (!dialog) return;
      QTest::keyClicks(dialog->findChild<QLineEdit*>("user"), "LUIS");
      QTest::keyClicks(dialog->findChild<QLineEdit*>("password"), kPassword);
      signedIn = true;
      QTest::mouseClick(dialog->findChild<QPushButton*>("signInButton"), Qt::LeftButton);
      return;
    }
    auto* frame = shownTopLevel<QMainWindow>();
    if (!frame || frameSeen) return;
    frameSeen = true;
    initSeen = core::InitDone() && !core::KillDone();
    EXPECT_EQ(frame->windowTitle(), "Comercializadora Andina S.A.S.");
    frame->close();
  });
  user.start(50);

  DesktopOptions options;
  options.database = url();
  EXPECT_EQ(runSignedInDesktop(options), 0);
  user.stop();
  EXPECT_TRUE(frameSeen);
  EXPECT_TRUE(initSeen);
  EXPECT_TRUE(core::KillDone());
  ui::IniManager ini(kHostIniFile, ui::IniManager::UserSettings);
  EXPECT_EQ(ini.Fetch(kHostSection, kDatabaseKey), shownDatabase(url()) == url() ? url() : "");
}

KERV_DB_TEST_SUITE(DesktopRunTest);

}  // namespace
}  // namespace kerv::host::desktop
