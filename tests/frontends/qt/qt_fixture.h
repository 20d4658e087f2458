#pragma once
// The desktop front end under test: one QApplication for the test program (offscreen unless
// QT_QPA_PLATFORM chooses a display) and a fresh front end with its frame shown per test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "frontends/qt/qt_front_end.h"

namespace kerv::qt {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "kerv-qt-test";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto* app = new QApplication(argc, argv);
  return *app;
}

template <class Done>
bool waitFor(Done done, int milliseconds = 5000) {
  return QTest::qWaitFor(done, milliseconds);
}

class QtFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    frontEnd_ = std::make_unique<QtFrontEnd>();
    frontEnd_->frame()->show();
  }
  void TearDown() override { frontEnd_.reset(); }

  QtFrontEnd& frontEnd() { return *frontEnd_; }

  // The widget of that object name in the frame, once it appears (null when it does not).
  template <class W = QWidget>
  W* waitWidget(const char* name) {
    W* found = nullptr;
    waitFor([&] { return (found = frontEnd_->frame()->findChild<W*>(name)) != nullptr; });
    return found;
  }

  // The message box shown, once one is.
  static QMessageBox* waitMessageBox() {
    QMessageBox* found = nullptr;
    waitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible()) found = box;
      }
      return found != nullptr;
    });
    return found;
  }

  static bool anyMessageBoxShown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return true;
    }
    return false;
  }

 private:
  std::unique_ptr<QtFrontEnd> frontEnd_;
};

}  // namespace kerv::qt
