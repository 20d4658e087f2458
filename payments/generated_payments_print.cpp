/*
 * Picks the print format by the kind of payment form and prints the queued orders with it, after
 * the bank file when the kind needs one.
 */
#include "payments/generated_payments_print.h"

#include "core/process_log.h"
#include "outside/zunel/tables.h"
#include "payments/payment_lists.h"
#include "payments/payment_vouchers.h"

namespace kerv::payments {

void PrintGeneratedPayments(const std::string& form, const std::string& kind,
                            const BankFileRun& account, PolicyPrint& print) {
  using zunel::FPF;
  // The format of this run only: a form of no known kind chooses none.
  std::string format;
  if (kind == "T" || kind == "I") {
    if (!RouteBankFile(account)) return;
    // FPF is a shared buffer, so the form is read again to take the format from it whatever the
    // routing left there.
    FetchPaymentForm(form);
    format = FPF.FMTCBTE.clip();
  } else if (kind == "C") {
    format = FPF.FMTCHQ.clip();
  } else if (kind == "O" || kind == "M") {
    format = FPF.FMTCBTE.clip();
  }
  if (format.empty()) {
    TellFormatMissing();
    return;
  }
  print.PrintWithFormat(format, [&print] { PrintOrderVouchers(print); });
  core::ShowProcessLog();
}

}  // namespace kerv::payments
