#pragma once
// User rights in every window and report procedure: may the procedure open and with which
// rights, which of its controls the user's group may not use, and the two security keys
// (Alt+F11 the procedure's help, Alt+F12 the rights-definition window for it).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outside/vekora/rights_window.h"
#include "platform/ui/events.h"
#include "platform/ui/request.h"
#include "platform/ui/window.h"

namespace kerv::core {

struct ProcedureAccess {
  bool allowed = false;
  // Add, change, delete and view-only rights added up; 0: the user has none of them, and
  // every request the procedure passes on becomes the view-only request.
  std::uint8_t rightsSum = 0;
};

// Names the procedure in VEK::PROCESO and asks the system library whether the user
// (VEK::USUARIO in VEK::APLICACION) may use it.
ProcedureAccess CheckProcedureAccess(std::string_view procedureKey);

// Fills the control queue with the procedure's controls in the order given (the window's
// order) and, when the procedure has control rules, disables or hides each control as the
// rule of the user's group says, for good: nothing enables or shows it again while the window
// lives (ui::Control::keepDisabled). A rule never enables or shows a control. `request` is the
// window's request (some rules act only on the change request). Ends by letting the window
// hear Alt+F11.
void ApplyControlRights(ui::Window& window, std::string_view procedureKey,
                        const std::vector<std::string>& controls, int request,
                        vekora::ControlQueue& controlQueue);

// Which of the two keys a procedure handles: windows both; reports and the library frame
// only Alt+F11 (the frame also checks no rights when it opens).
enum class SecurityKind { Window, Report, Frame };

// The key procedure's name as the help and the export file name write it: "Kerv_WinContCIG".
std::string keyFileName(std::string_view procedureKey);

// The security keys, after the parent's handling of the window event (its result given):
// Alt+F11 shows the help and returns the parent's result; Alt+F12 (windows only) asks
// whether to define the rights and opens the rights-definition window for a user with the
// "Vek045" right, returning the parent's result, or the notify level when the user cancels
// or has no such right. Other events return the parent's result.
ui::Level HandleSecurityKeys(const ui::Event& event, std::string_view procedureKey,
                             SecurityKind kind, const vekora::ControlQueue& controlQueue,
                             const vekora::FieldQueue& fieldQueue, ui::Level parentResult);

}  // namespace kerv::core
