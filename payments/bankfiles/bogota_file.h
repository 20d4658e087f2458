#pragma once
// "Transferencia Banco Bogota Ver 2010": the Banco de Bogotá transfer file (records of 250
// characters). The details are staged in a private file "Fiduc" & n & ".Tmp" beside the
// output, then copied behind the header; the staging file is removed after every run.
#include <string>
#include <vector>

#include "payments/bankfiles/bank_file.h"
#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/payee_refusals.h"
#include "platform/types/date.h"

namespace kerv::payments {

struct BogotaHeader {
  Date applied = 0, dispersion = 0;
  std::string accountKind;  // "1", "2", "5" or blank
  std::string account, company, nit, checkDigit, city, sigla, comment, voucher;
  bool extraRecords = false;  // "FDU:OtroDet"
};

// `staging` is the local path of the staging file.
void writeBogotaFile(const BogotaHeader& header, const std::vector<OrderPayment>& payments,
                     BankFile& file, const std::string& staging, PayeeRefusals& refusals,
                     const Progress& progress = {});

}  // namespace kerv::payments
