#pragma once
// "Transferencia Banco BBVA": the BBVA transfer file (records of 1122 characters, no header).
#include <string>
#include <vector>

#include "payments/bankfiles/bank_file.h"
#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/payee_refusals.h"
#include "platform/types/date.h"

namespace kerv::payments {

struct BbvaRun {
  Date dispersion = 0;
  std::string office{};  // GLO:OFICINA
  // "BBVA:Debug": the run traced, line by line, in the process log.
  bool trace = false;
  std::string output{};                        // the file, as the window names it
  std::string companyBank{}, companyBranch{};  // the company's EMP row
};

// One line of the BBVA trace in the process log.
void traceBbva(std::string_view line);

void writeBbvaFile(const BbvaRun& run, const std::vector<OrderPayment>& payments, BankFile& file,
                   PayeeRefusals& refusals, const Progress& progress = {});

}  // namespace kerv::payments
