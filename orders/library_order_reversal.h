#pragma once
// The reversal of orders through the accounting-functions library (plimo::REVCIG), as the
// window "Reversión de Ordenes" runs it when the suite applies the library: each order in its
// own unit over the release's tables and the payment register (CHQT), whose rows a reversal
// of a payment order marks 'R' with the date, time and user.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kerv::orders {

// Reverses the orders CNSCIG `keys`. The process log is reset before and shown after; an order
// not found, a failed step or an unreadable register is logged, and the other orders go on. A
// payment order whose register holds a payment made ('2', '3') is refused with the message
// "PAGO REALIZADO NO ES POSIBLE REVERSAR, ANULE EN BANCOS"; a register is checked and marked
// for payment orders unless `menu` (the first character of "SYS:MENU") is "1". Tables another
// user holds end the run. `pending` runs every 100 register rows read (the caller's event
// loop).
void ReverseOrdersThroughLibrary(const std::vector<std::string>& keys, std::string_view menu,
                                 const std::function<void()>& pending);

}  // namespace kerv::orders
