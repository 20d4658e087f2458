#pragma once
// "Transferencia ACHs" in the PAB layout (records of 264 characters).
#include <string>
#include <vector>

#include "payments/bankfiles/bank_file.h"
#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/payee_refusals.h"
#include "platform/types/date.h"

namespace kerv::payments {

struct PabHeader {
  std::string nit, application, transactionClass, description, sequence, account, accountKind,
      company;
  Date sent = 0, applied = 0;
};

// Two passes: the payments are counted and totalled for the header, then written.
void writePabFile(const PabHeader& header, const std::vector<OrderPayment>& payments,
                  BankFile& file, PayeeRefusals& refusals, const Progress& progress = {});

}  // namespace kerv::payments
