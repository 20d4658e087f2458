/*
 * Adds each voucher line's value to the debit or the credit total.
 */
#include "posting/voucher_balance.h"

#include "outside/oskov/account_balances.h"

namespace kerv::posting {

void VoucherTotals::add(const zunel::MCH_Record& line) {
  (oskov::isDebit(line.TIPO.view()) ? debits : credits) += line.VALOR;
}

}  // namespace kerv::posting
