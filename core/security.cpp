/*
 * Checks whether the user may run a procedure, applies the rules for its controls and answers two
 * security keys. ApplyControlRights fills the control queue that HandleSecurityKeys later passes
 * to Vek045, so it has to run first for that queue to hold the window's controls. The user, group
 * and application come from the VEK globals, which must be set before these calls.
 */
#include "core/security.h"

#include <algorithm>

#include "outside/vekora/help.h"
#include "outside/vekora/rights.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::core {

ProcedureAccess CheckProcedureAccess(std::string_view procedureKey) {
  VEK::PROCESO = procedureKey;
  ProcedureAccess access;
  access.allowed = vekora::O_VERIFI(VEK::USUARIO.view(), VEK::APLICACION.view(), procedureKey) != 0;
  // The four flags are added up only after access is granted; a refused procedure keeps the
  // default rightsSum.
  if (access.allowed) {
    access.rightsSum =
        static_cast<std::uint8_t>(VEK::A_ADI + VEK::A_MOD + VEK::A_BOR + VEK::A_VERONLY);
  }
  return access;
}

void ApplyControlRights(ui::Window& window, std::string_view procedureKey,
                        const std::vector<std::string>& controls, int request,
                        vekora::ControlQueue& controlQueue) {
  // Emptied first, so that applying the rights again does not list a control twice.
  controlQueue.free();
  const std::string rulesFlag = clip(vekora::LEERSPR(VEK::APLICACION.view(), procedureKey).view());
  const bool hasRules = val(rulesFlag) == 1;
  for (const std::string& name : controls) {
    controlQueue.NOMBRECONTROL = name;
    controlQueue.add();
    // The name is queued before this test, so the queue lists each control even when no rules
    // apply or the window does not have it.
    if (!hasRules) continue;
    const vekora::ControlRule rule =
        vekora::LEERSCC(VEK::APLICACION.view(), procedureKey, name, VEK::GRUPO.view());
    // The first character picks the case and the second refines it: "1D" disables, "1" with
    // anything but D or d hides, and "2" disables only during a change request and when the second
    // is not blank.
    const char noExec = rule.view()[0];
    const char view = rule.view()[1];
    ui::Control* control = window.find(name);
    if (!control) continue;
    // The control keeps what the rule did to it: nothing the window does later (a list that
    // fills, a class given by the host) enables or shows it again.
    if (noExec == '1') {
      if (view == 'D' || view == 'd') {
        control->keepDisabled();
      } else {
        control->keepHidden();
      }
    } else if (noExec == '2' && request == ui::ChangeRequest && view != ' ') {
      control->keepDisabled();
    }
  }
  window.alert(ui::keys::AltF11);
}

std::string keyFileName(std::string_view procedureKey) {
  std::string name(procedureKey);
  // Kerv:RptSaldos becomes Kerv_RptSaldos, as a Windows file name cannot hold a colon.
  std::replace(name.begin(), name.end(), ':', '_');
  return name;
}

ui::Level HandleSecurityKeys(const ui::Event& event, std::string_view procedureKey,
                             SecurityKind kind, const vekora::ControlQueue& controlQueue,
                             const vekora::FieldQueue& fieldQueue, ui::Level parentResult) {
  if (event.kind != ui::EventKind::AlertKey) return parentResult;
  if (event.keyCode == ui::keys::AltF11) {
    const Text<255> name = keyFileName(procedureKey);
    vekora::O_TRAERTF(name.view(), VEK::APLICACION.view(), "Kerv", procedureKey);
    return parentResult;
  }
  // Alt+F12 in a report, like any other key, passes through with the parent's result.
  if (event.keyCode != ui::keys::AltF12 || kind != SecurityKind::Window) return parentResult;
  const std::string text =
      "Define Seguridad en Kerv| para el Procedimiento :| ? " + std::string(procedureKey);
  const std::string caption = upper("Kerv") + " VERSION " + clip(VEK::CNFOPCION.view());
  switch (ui::message(text, caption, ui::Warning, ui::Yes | ui::Cancel, ui::Cancel)) {
    case ui::Yes:
      VEK::PROCESO = procedureKey;
      // The user needs a right to Vek045 itself, apart from the right to this procedure; a refusal
      // returns Notify, just as Cancel does.
      if (vekora::O_VERIFI(VEK::USUARIO.view(), VEK::APLICACION.view(), "Vek045") == 0) {
        return ui::Level::Notify;
      }
      vekora::Vek045(controlQueue, fieldQueue);
      return parentResult;
    case ui::Cancel:
      return ui::Level::Notify;
    default:
      return parentResult;
  }
}

}  // namespace kerv::core
