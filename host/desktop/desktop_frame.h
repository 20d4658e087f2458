#pragma once
// The host's MDI frame around the desktop front end: a menu per subsystem that starts its
// exported procedures, each on a thread of its own; the class choice the posting, order and
// payment windows take from the host; the company and user signed in.
#include <QObject>
#include <QString>
#include <map>
#include <string>

class QComboBox;
class QMenu;

namespace kerv::qt {
class QtFrontEnd;
}
namespace kerv::ui {
class IniManager;
}

namespace kerv::host::desktop {

// The menu title of a subsystem ("&2 Contabilización").
QString subsystemMenuTitle(int subsystem);

class DesktopFrame : public QObject {
  Q_OBJECT
 public:
  // Builds the menus from the procedures registered now; the class choice is kept in `ini`.
  DesktopFrame(qt::QtFrontEnd& frontEnd, ui::IniManager& ini);

  // Shows the frame where the user left it, the first time over the screen's available room;
  // where it is when it closes is kept for the next time.
  void open();

  QMenu* subsystemMenu(int subsystem) const;
  // The class chosen: "P" (Pagar), "C" (Cobrar) or "" (none).
  std::string hostClass() const;

 private:
  void addFileMenu();
  void addProcedureMenus();
  void addWindowMenu();
  void fillWindowMenu(QMenu* window);  // cascade, tile and the open windows
  void addClassChoice();
  void showSignedIn();

  qt::QtFrontEnd& frontEnd_;
  ui::IniManager& ini_;
  std::map<int, QMenu*> menus_;
  QComboBox* classChoice_ = nullptr;
};

}  // namespace kerv::host::desktop
