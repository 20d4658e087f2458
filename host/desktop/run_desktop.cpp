// The program's desktop: a display, the application, then the signed-in desktop.
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "host/desktop/application_setup.h"
#include "host/desktop/desktop.h"

namespace kerv::host::desktop {
namespace {

bool displayAvailable() {
  return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int runDesktop(int& argc, char** argv, const DesktopOptions& options) {
  if (!displayAvailable()) {
    std::cout << options.usage;
    std::cerr << "kerv: no hay una pantalla para el escritorio (DISPLAY no está definida).\n";
    return 1;
  }
  QApplication app(argc, argv);
  setUpApplication(app);
  return runSignedInDesktop(options);
}

}  // namespace kerv::host::desktop
