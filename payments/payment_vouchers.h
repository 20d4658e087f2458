#pragma once
// The first print of payment orders paid through forms of kind 'O' (PrintOrderVouchers): for
// every queued order its checks and its print policy first, then one unit of work that gives
// it its voucher number from the series "PCIG" (CIG.N_CBTE, eight digits), marks its lines
// paid with today's payment date (a guarded update that must find every line authorized) and
// its bank movements issued with the number; then, after the commit, its document. An order
// that fails a check or its unit keeps its state, the failure goes to the process error log,
// and the run goes on with the next order.
#include <string>
#include <vector>

#include "payments/order_payment_unit.h"
#include "payments/print_policies.h"

namespace kerv::payments {

struct PaymentRunOutcome {
  int paid = 0;     // orders numbered and committed
  int skipped = 0;  // orders passed over by a check or a failed unit
  bool busy = false;
};

// The per-order frame over GLO::QGCIG (each key once, global orders passed over) in the print
// mode of GLO::STRING99 ("0": number and write; any other: print only).
PaymentRunOutcome PrintOrderVouchers(PolicyPrint& print);

// The whole-run format library's step at the first print (GLO::STRING99 "0") of a run whose
// bank file was written: each order the file paid is numbered, its transfer lines (through
// forms of kind 'T' or 'I') paid and its bank movements issued, in the unit the per-order
// frame pays with; so it leaves the list and never enters a second file. An order paid or
// changed meanwhile is neither paid nor printed (the log says so). Returns the keys the
// library prints, in queue order: the orders paid now; when no bank file ran (or in another
// mode), every queued key, and nothing is written.
std::vector<std::string> PayQueuedTransferOrders();

}  // namespace kerv::payments
