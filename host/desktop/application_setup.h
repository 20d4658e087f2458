#pragma once
// What every window of the desktop shares, set once on the application: its names, the
// desktop file it belongs to, its icon, and Qt's own texts (dialogs, menus) in Spanish.
class QApplication;

namespace kerv::host::desktop {

void setUpApplication(QApplication& app);

}  // namespace kerv::host::desktop
