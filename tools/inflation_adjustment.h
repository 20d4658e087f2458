#pragma once
// The inflation adjustment of one period of the user's company: for every adjustable account
// (CUE.AJUSTE 1) with opening balances in the period, the balance times the period's PAAG /
// 100 booked on its debit-side (CUAD) and credit-side (CUAC) adjustment accounts, as one
// voucher through the voucher unit; the period marked adjusted. A regeneration takes the
// chosen voucher of the period out of the balances and deletes it first, and the new voucher
// keeps its document number. All of it is one transaction: a failure leaves the old voucher
// and every balance as they were, with one process-log line per failure.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "outside/zunel/records.h"

namespace kerv::tools {

// The adjustment accounts of the user's company, by adjustable account (QCUAC and QCUAD).
struct AdjustmentAccounts {
  std::map<std::string, zunel::CUAD_Record> debit;
  std::map<std::string, zunel::CUAC_Record> credit;
};

// Reads the company's CUAC and CUAD rows; a refused statement takes the SQL error reaction
// with the clipboard and leaves the rows read so far.
void LoadAdjustmentAccounts(AdjustmentAccounts& accounts);

struct AdjustmentRun {
  // The period, voucher type, numbering year, date and document number come from GLO::ANO,
  // MES, ANOCNT, COMPROBANTE, F_I; the regeneration choice and the rounding from here.
  bool regenerate = false;
  std::string regeneratedKey;       // MCPCNS of the voucher to regenerate
  std::string regeneratedDocument;  // its DOCUMENTO
  bool round = false;               // "MCH:RoundMCH" at 1: values and totals in whole units
  // The status line and the progress (0 to 100) as the run goes.
  std::function<void(std::string_view status, int percent)> progress;

  // What the run leaves: the error flag (0 committed) and the key of the new voucher.
  std::uint8_t ERROR = 0;
  std::string newKey;
};

inline constexpr const char* kAdjustmentKey = "Kerv:WinAjuste";

// Runs the adjustment as one unit. True when it committed; GLO::NRODOCTO then holds the
// document number. The process log is reset at the start and holds the failures.
bool RunAdjustment(const AdjustmentAccounts& accounts, AdjustmentRun& run);

}  // namespace kerv::tools
