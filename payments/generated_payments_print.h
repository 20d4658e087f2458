#pragma once
// The print of a payment generation run, once its orders are queued (RunMarkedPayments): for a
// transfer or investment form ('T', 'I') the bank file of the paying account first (a cancelled
// or refused file prints nothing), then the orders printed by the form's format, the cheque
// format for a cheque form ('C'), the voucher format for the others ('O', 'M'); a form of no
// known kind, or without its format, is refused. The process log is shown after the print.
#include <string>

#include "payments/bank_routing.h"
#include "payments/print_policies.h"

namespace kerv::payments {

void PrintGeneratedPayments(const std::string& form, const std::string& kind,
                            const BankFileRun& account, PolicyPrint& print);

}  // namespace kerv::payments
