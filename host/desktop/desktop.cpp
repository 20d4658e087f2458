/*
 * Takes the user from sign-in to the end of the event loop. The session is made only after the
 * dialog is accepted, so a cancelled sign-in never starts the library. The managers are declared
 * before the session and are therefore destroyed after it, once KERV_KILL has run.
 */
#include "host/desktop/desktop.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <iostream>

#include "core/library.h"
#include "core/process_log.h"
#include "frontends/qt/qt_front_end.h"
#include "host/desktop/desktop_frame.h"
#include "host/desktop/host_settings.h"
#include "host/desktop/sign_in_dialog.h"

namespace kerv::host::desktop {

DesktopSession::DesktopSession(HostManagers& managers) {
  // Must come first: the frame reads the globals and the registered procedures while it is being
  // built.
  KERV_INIT(&managers.errors, &managers.ini);
  frontEnd_ = std::make_unique<qt::QtFrontEnd>();
  frame_ = new DesktopFrame(*frontEnd_, managers.ini);
}

DesktopSession::~DesktopSession() {
  // Procedures still running need the library, so they end here; frame_ must not be used
  // afterwards.
  frontEnd_.reset();
  KERV_KILL();
}

int runSignedInDesktop(const DesktopOptions& options) {
  if (core::setProcessLogName(core::defaultProcessLogName()) != 0)
    std::cerr << "kerv: no se pudo preparar el registro de errores de los procesos.\n";

  HostManagers managers;
  SignInDialog signIn(proposedDatabase(options.database, managers.ini));
  if (signIn.exec() != QDialog::Accepted) return 0;
  if (const data::WholeFileResult saved = rememberDatabase(managers.ini, signIn.database());
      !saved.ok()) {
    QMessageBox::warning(nullptr, "Kerv", QString::fromStdString(saved.message));
  }

  DesktopSession session(managers);
  QObject::connect(&session.frontEnd(), &qt::QtFrontEnd::closed, qApp, &QApplication::quit);
  session.frame().open();
  return QApplication::exec();
}

}  // namespace kerv::host::desktop
