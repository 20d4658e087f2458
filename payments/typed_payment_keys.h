#pragma once
// The payment form and the paying bank a payment window's entries take ("?LOC:PAGO",
// "?LOC:BANCO"): the typed key checked against its table (FPF, BCO), and one that does not
// exist opens the window's lookup, whose choice the entry takes. `button`: the lookup was
// asked for by its button and opens whatever was typed; cancelled, it answers true. A
// cancelled lookup of a typed key puts the focus back on the entry and answers false. The
// window's fields are taken from the screen before.
#include "core/procedure.h"
#include "platform/types/text.h"

namespace kerv::payments {

inline constexpr const char* kFormEntry = "?LOC:PAGO";
inline constexpr const char* kBankEntry = "?LOC:BANCO";

bool CheckTypedForm(core::Procedure& window, CText<20>& form, int lookup, bool button);
// A bank found is shown with its description.
bool CheckTypedBank(core::Procedure& window, CText<11>& bank, int lookup, bool button);

}  // namespace kerv::payments
