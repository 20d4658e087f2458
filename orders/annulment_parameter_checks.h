#pragma once
// The checks of an annulment's parameters when the user accepts them (the parameter windows,
// orders/win_annulment_parameters.h): GLO::ANO, MES and COMPROBANTE given, the accounting date
// GLO::F_I in an open period of the company after its closing date, and the voucher type one
// of the company's. A failed check is told and its field takes the focus.
#include "platform/ui/window.h"

namespace kerv::orders {

// True when every check passes.
bool CheckAnnulmentParameters(ui::Window& window);

}  // namespace kerv::orders
