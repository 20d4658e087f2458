#pragma once
// The first print of payment orders paid through forms of kind 'O' (PrintOrderVouchers): for
// every queued order its checks and its print policy first, then one unit of work that gives
// it its voucher number from the series "PCIG" (CIG.N_CBTE, eight digits), marks its lines
// paid with today's payment date (a guarded update that must find every line authorized) and
// its bank movements issued with the number; then, after the commit, its document. An order
// that fails a check or its unit keeps its state, the failure goes to the process error log,
// and the run goes on with the next order.
#include <string>

#include "payments/print_policies.h"

namespace kerv::payments {

// The key of the series of the payment vouchers.
inline constexpr const char* kPaymentSeries = "PCIG";
// The tables one order's unit writes.
inline const std::vector<std::string> kPaymentTables = {"CIG", "CIGD", "MBC", "GCSP", "GCSS"};

struct PaymentRunOutcome {
  int paid = 0;     // orders numbered and committed
  int skipped = 0;  // orders passed over by a check or a failed unit
  bool busy = false;
};

// The per-order frame over GLO::QGCIG (each key once, global orders passed over) in the print
// mode of GLO::STRING99 ("0": number and write; any other: print only).
PaymentRunOutcome PrintOrderVouchers(PolicyPrint& print);

}  // namespace kerv::payments
