/*
 * Declares the header values of an ACH file and the function that writes them with the payments'
 * records.
 */
#pragma once
// "Transferencia ACHs": the ACH transfer file (records of 95 characters).
#include <string>
#include <vector>

#include "payments/bankfiles/bank_file.h"
#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/payee_refusals.h"
#include "platform/types/date.h"

namespace kerv::payments {

struct AchHeader {
  std::string nit, company, transactionClass, description, sequence, account, accountKind;
  // Zero is the blank date: AchWindow::requiredFilled() asks for both to be above it.
  Date sent = 0, applied = 0;
  bool extraLines = false;   // "BctAch:OtroDet"
  bool branchCodes = false;  // "BctAch:AchSUC"
};

// Needs at least one payment. When refusals is not empty afterwards, nothing was added to the
// file.
void writeAchFile(const AchHeader& header, const std::vector<OrderPayment>& payments,
                  BankFile& file, PayeeRefusals& refusals, const Progress& progress = {});

}  // namespace kerv::payments
