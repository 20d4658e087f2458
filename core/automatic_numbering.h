#pragma once
// The voucher type and document number of a window whose vouchers are numbered when they are
// posted: neither is typed.
#include <string_view>

#include "platform/types/text.h"
#include "platform/ui/window.h"

namespace kerv::core {

// The voucher type and document number entries ("?GLO:COMPROBANTE", "?GLO:NRODOCTO") disabled,
// the number's lookup button ("?BUTTON7") hidden and `number` "Automatico"; the run button
// enabled once the period's numbering year is chosen. The window is shown again.
void ShowAutomaticNumbering(ui::Window& window, CText<21>& number, bool periodChosen,
                            std::string_view runButton = "?OKBUTTON");

}  // namespace kerv::core
