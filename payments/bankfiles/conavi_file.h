#pragma once
// "Formato de Conavi": the Conavi transfer file (records of 189 characters; the file's last
// record ends with two blanks in place of CR LF).
#include <string>
#include <vector>

#include "payments/bankfiles/bank_file.h"
#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/payee_refusals.h"

namespace kerv::payments {

struct ConaviControl {
  std::string region, installation, company, description, entity, office, account, accountKind;
};

void writeConaviFile(const ConaviControl& control, const std::vector<OrderPayment>& payments,
                     BankFile& file, PayeeRefusals& refusals, const Progress& progress = {});

}  // namespace kerv::payments
