// The program's desktop: its own file, so that only the program (not the desktop's tests,
// which register procedures of their own) links every subsystem's procedures.
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "host/desktop/desktop.h"
#include "posting/link_all.h"

namespace kerv::host::desktop {
namespace {

bool displayAvailable() {
  return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Brings every subsystem's exported procedures into the program, so that they register and
// the menus offer them.
void linkSubsystems() { posting::linkAll(); }

}  // namespace

int runDesktop(int& argc, char** argv, const DesktopOptions& options) {
  if (!displayAvailable()) {
    std::cout << options.usage;
    std::cerr << "kerv: no hay una pantalla para el escritorio (DISPLAY no está definida).\n";
    return 1;
  }
  linkSubsystems();
  QApplication app(argc, argv);
  QApplication::setApplicationName("kerv");
  QApplication::setApplicationDisplayName("Kerv");
  return runSignedInDesktop(options);
}

}  // namespace kerv::host::desktop
