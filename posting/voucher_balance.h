#pragma once
// The debits and credits of voucher lines as the posting reports total them, by the one nature
// rule of the ledger (oskov::isDebit). The balance check of a voucher is the voucher unit's
// (outside/plimo/voucher_unit.h).
#include "outside/zunel/records.h"

namespace kerv::posting {

struct VoucherTotals {
  double debits = 0;
  double credits = 0;

  void add(const zunel::MCH_Record& line);
};

}  // namespace kerv::posting
