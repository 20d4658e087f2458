#pragma once
// The desktop under test: one QApplication for the test program (offscreen unless
// QT_QPA_PLATFORM chooses a display) and a settings folder of the test's own, so that the
// host's INI file never touches the user's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/desktop/desktop.h"
#include "host/desktop/desktop_frame.h"
#include "host/desktop/host_settings.h"
#include "host/init_db.h"
#include "host/sign_in.h"
#include "platform/data/database.h"

namespace kerv::host::desktop::test {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "kerv-desktop-test";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto* app = new QApplication(argc, argv);
  return *app;
}

template <class Done>
bool waitFor(Done done, int milliseconds = 5000) {
  return QTest::qWaitFor(done, milliseconds);
}

// XDG_CONFIG_HOME points at a fresh folder for the test and is put back afterwards.
class SettingsFolder {
 public:
  SettingsFolder()
      : folder_(std::filesystem::temp_directory_path() /
                ("kerv-desktop-settings-" + std::to_string(::getpid()))) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  ~SettingsFolder() {
    if (old_.empty()) {
      ::unsetenv("XDG_CONFIG_HOME");
    } else {
      ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    }
    std::filesystem::remove_all(folder_);
  }
  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::string old_;
};

// The demo company in a new SQLite file, the user DEMO signed in and the desktop on it, its
// frame open.
inline void openDemoDesktop(const std::filesystem::path& database, HostManagers& managers,
                            std::unique_ptr<DesktopSession>& session) {
  std::filesystem::remove(database);
  data::openDatabase(database.string());
  const std::string password = generatePassword();
  ASSERT_EQ(initDatabase({.demo = true, .demoPassword = password}).outcome, InitDbOutcome::Created);
  ASSERT_TRUE(signIn("DEMO", password).ok);
  session = std::make_unique<DesktopSession>(managers);
  session->frame().open();
}

}  // namespace kerv::host::desktop::test
