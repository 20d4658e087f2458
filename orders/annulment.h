#pragma once
// The annulment engines of orders and financial notes. Each annuls one posted, live document
// of the user's company in one unit of work: its reversing voucher (orders/reversing_voucher.h)
// with the balances, the document's annulled state, and what it had consumed given back
// (paid amounts of commitments, bank movements), all or nothing. A document that cannot be
// annulled is refused with its reason (a message for the period checks, else a line of the
// process error log); a second annulment of the same document is refused.
//
// The callers (the annulment parameter windows) set GLO::ANO, GLO::MES, GLO::COMPROBANTE and,
// for orders, GLO::CLASE_NOM; the company, site, user and group are the signed-in user's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zunel/records.h"
#include "platform/types/date.h"

namespace kerv::orders {

enum class AnnulmentResult {
  Annulled,
  Refused,        // not found, not live, not posted, applied elsewhere: logged, nothing written
  PeriodRefused,  // no posting period, or a selected period before it: the message shown
  Failed,         // a step of the unit failed: logged, rolled back
  Busy,           // the tables could not be had: the user was told
};

// What an annulment hands its report.
struct AnnulmentOutcome {
  AnnulmentResult result = AnnulmentResult::Refused;
  std::vector<zunel::MCH_Record> lines;  // the reversing lines written, numbered
  std::string thirdParty;                // the document's third party and name
  std::string chequeNumber;              // orders: the cheque of the bank movement reversed
};

// Receives the progress of an annulment (the report's progress window).
class AnnulmentProgress {
 public:
  virtual ~AnnulmentProgress() = default;
  virtual void row(std::string_view /*text*/) {}
};

// The financial note NDCCNS `key`. GLO::NRODOCTO keeps the number drawn (blank when none) and
// GLO::ANOCNT the annulment year, also after a rollback.
AnnulmentOutcome AnnulNote(std::string_view key, AnnulmentProgress& progress);

// The order CNSCIG `key`, with the reversing voucher dated `accountingDate` (today when not
// positive).
AnnulmentOutcome AnnulOrder(std::string_view key, Date accountingDate, AnnulmentProgress& progress);

// The log line of a refused document: "<kind> <number> <reason>".
std::string refusalLine(std::string_view kind, std::string_view number, std::string_view reason);

}  // namespace kerv::orders
