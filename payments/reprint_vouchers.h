#pragma once
// The reprint of payment orders paid through forms of kind 'O' (ReprintOrderVouchers): one
// document per queued order whose lines are all paid so, by the policy of its form's voucher
// format; an order with a missing third party or form is told and passed over. Writes no table.
#include "payments/print_policies.h"

namespace kerv::payments {

// The per-order frame over GLO::QGCIG, in queue order.
void ReprintOrderVouchers(PolicyPrint& print);

}  // namespace kerv::payments
