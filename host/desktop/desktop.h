#pragma once
// `kerv` without a sub-command: the desktop. The user signs in (database, user, password),
// the library starts with the host's error and INI managers, and the MDI frame offers every
// exported procedure in its menus; closing the frame ends the running procedures and shuts
// the library down.
#include <memory>
#include <optional>
#include <string>

namespace kerv::qt {
class QtFrontEnd;
}

namespace kerv::host::desktop {

class DesktopFrame;
struct HostManagers;

// The signed-in desktop: KERV_INIT with the host's managers when made, the frame with its
// menus; when destroyed, the procedures closed and joined, then KERV_KILL. Made on the GUI
// thread after the QApplication.
class DesktopSession {
 public:
  explicit DesktopSession(HostManagers& managers);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  qt::QtFrontEnd& frontEnd() { return *frontEnd_; }
  DesktopFrame& frame() { return *frame_; }

 private:
  std::unique_ptr<qt::QtFrontEnd> frontEnd_;
  DesktopFrame* frame_ = nullptr;  // owned by the front end's frame
};

struct DesktopOptions {
  std::optional<std::string> database;  // --db; else the host's setting, else kerv.db
  std::string usage;                    // what the program offers, told when there is no display
};

// Runs the desktop to its end; the program's exit code. argc and argv go to Qt. Without a
// display it tells the usage and fails.
int runDesktop(int& argc, char** argv, const DesktopOptions& options);

// The desktop inside the running QApplication: sign-in, then the session until the frame
// closes. 0 also when the user cancels the sign-in.
int runSignedInDesktop(const DesktopOptions& options);

}  // namespace kerv::host::desktop
