#include "host/desktop/application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

namespace kerv::host::desktop {

void setUpApplication(QApplication& app) {
  QApplication::setApplicationName("kerv");
  QApplication::setApplicationDisplayName("Kerv");
  QApplication::setApplicationVersion(KERV_VERSION);
  QApplication::setDesktopFileName("kerv");
  QApplication::setWindowIcon(QIcon(":/kerv/kerv.png"));
  // QApplication took the whole C locale from the environment; the files the program writes
  // (workbooks, reports, bank files) format numbers with the C library and need its point.
  // What the user reads keeps the user's locale through QLocale.
  std::setlocale(LC_NUMERIC, "C");
  // Qt's file dialog, context menus and buttons speak the user's language: Spanish.
  auto* translator = new QTranslator(&app);
  if (translator->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

}  // namespace kerv::host::desktop
