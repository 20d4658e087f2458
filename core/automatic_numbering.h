#pragma once
// The controls of a window whose run numbers its voucher itself: the voucher type
// ("?GLO:COMPROBANTE") and the document number ("?GLO:NRODOCTO") are never typed, the
// document's lookup button ("?BUTTON7") stays hidden, and the run button is enabled only once
// a period is picked. The window sets the document number it shows ("Automatico").
#include <string_view>

#include "platform/ui/window.h"

namespace kerv::core {

void ShowAutomaticNumbering(ui::Window& window, std::string_view runButton, bool periodPicked);

}  // namespace kerv::core
