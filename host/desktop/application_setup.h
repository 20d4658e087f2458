#pragma once
// What every window of the desktop shares, set once on the application: its names, the
// desktop file it belongs to, its icon, Qt's own texts (dialogs, menus) in Spanish, and the
// C library's numbers in the C locale whatever the user's locale is.
class QApplication;

namespace kerv::host::desktop {

void setUpApplication(QApplication& app);

}  // namespace kerv::host::desktop
