#pragma once
// What a bank transfer file pays: for each selected order, the lines it pays by transfer or
// investment (payment form of kind 'T' or 'I'), live (neither the order nor the line annulled
// or reversed) and, when the run has a paying account, paid from that account; the detail
// of an order pays the sum of those lines. At a first print only lines still authorized count,
// so an order the run has paid already can never enter a second file. A global order is paid as one
// payment of the lines tied to it, to the payee of the global order.
#include <string>
#include <string_view>
#include <vector>

#include "payments/selected_orders.h"

namespace kerv::payments {

struct Payee {
  std::string id, name, nit, dv, idKind, address, email, bank, branch, account, accountKind;
};

struct PaidLine {
  std::string order, commitment, invoice, account;  // account: the beneficiary's (CTA_BCOT)
  double value = 0;
  std::string form, kind;  // the payment form and its kind ('T' or 'I')
};

struct OrderPayment {
  std::string key;  // the queued key
  Payee payee;
  std::vector<PaidLine> lines;  // in CNSCIG, CNSFCT order
  double amount = 0;            // sum of the lines
  // The beneficiary account of the payment: the first line's. Empty when the lines name
  // different accounts (the payment cannot be written).
  std::string account() const;
  // The lines' invoices, in line order, `separator` between them.
  std::string invoices(std::string_view separator) const;
};

struct PayingAccount {
  std::string bank, branch, account;
};

struct CollectedPayments {
  std::vector<OrderPayment> payments;  // in queue order; orders without a counted line left out
  std::vector<std::string> unpaid;     // the queued keys left out, in queue order
  bool failed = false;                 // a statement was refused (told, logged)
};

// `paying` null: lines count whatever account pays them. Lines paid from another account
// are left out with a line in the process log. `firstPrint`: only authorized lines count.
CollectedPayments collectPayments(const std::vector<SelectedOrder>& orders,
                                  const PayingAccount* paying, bool firstPrint = false);

// The queued keys that pay nothing: a log line each and, `aloud`, one message naming them
// (a run that pays nothing at all says so in its own words).
void tellUnpaid(const std::vector<std::string>& keys, bool aloud);

}  // namespace kerv::payments
