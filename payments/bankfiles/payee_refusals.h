#pragma once
// Payments a bank file cannot carry (a payee without bank, branch code or account, a value
// that does not fit its field). One refused payment refuses the whole file: nothing is
// written, the user is told once, naming the first order and payee, and the process log
// holds a line for each.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/record_layout.h"

namespace kerv::payments {

class PayeeRefusals {
 public:
  void add(const OrderPayment& payment, std::string why);
  bool empty() const { return lines_.empty(); }
  std::size_t size() const { return lines_.size(); }
  const std::vector<std::string>& lines() const { return lines_; }
  // The payment's beneficiary account; a refusal when it has none, or its lines name
  // different accounts.
  std::string account(const OrderPayment& payment);
  // The record's refused value, when it has one, refuses the payment: true then.
  bool refused(const OrderPayment& payment, const FixedRecord& record);
  // The message and the log (opened for the user).
  void tell() const;

 private:
  std::vector<std::string> lines_;
  std::string first_;
};

// Progress of a writer over its payments (the window's bar); may be empty.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

}  // namespace kerv::payments
