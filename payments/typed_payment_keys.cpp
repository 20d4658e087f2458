/*
 * Checks a typed key by reading its table, and falls back on a lookup whose choice is read from
 * that table's record. The two checks share one lookup path.
 */
#include "payments/typed_payment_keys.h"

#include <functional>

#include "outside/zunel/tables.h"
#include "platform/ui/request.h"

namespace kerv::payments {
namespace {

bool lookUp(core::Procedure& window, int lookup, bool button, const char* entry,
            const std::function<void()>& takeChosen) {
  // A cancelled lookup leaves the caller's field as it was, since takeChosen has not run.
  if (window.Run(lookup, ui::SelectRequest) != ui::RequestCompleted) {
    if (!button) window.window().setFocus(entry);
    return button;
  }
  takeChosen();
  window.window().display();
  return true;
}

}  // namespace

bool CheckTypedForm(core::Procedure& window, CText<20>& form, int lookup, bool button) {
  zunel::FPF.clear();
  zunel::FPF.FORMAPAGO = form.view();
  // The button skips the read, so the lookup opens even for a key that exists.
  if (!button && zunel::FPF.get(zunel::FPF.FPFLLAVE) == 0) return true;
  return lookUp(window, lookup, button, kFormEntry,
                [&form] { form = zunel::FPF.FORMAPAGO.view(); });
}

bool CheckTypedBank(core::Procedure& window, CText<11>& bank, int lookup, bool button) {
  zunel::BCO.clear();
  zunel::BCO.BANCO = bank.view();
  if (!button && zunel::BCO.get(zunel::BCO.BCOLLAVE) == 0) {
    window.window().display();
    return true;
  }
  return lookUp(window, lookup, button, kBankEntry, [&bank] { bank = zunel::BCO.BANCO.view(); });
}

}  // namespace kerv::payments
