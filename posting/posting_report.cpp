/*
 * Turns the listener's calls into printed bands. The bands read the members through the accessors,
 * so each method stores its data first and prints afterwards; the loop calls just pass on to the
 * progress window.
 */
#include "posting/posting_report.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "posting/voucher_balance.h"

namespace kerv::posting {
namespace {

// The name of an account of the user's company in the chart; blank when it is missing.
std::string accountNameOf(std::string_view account) {
  zunel::CUE.clear();
  zunel::CUE.COMPANIA = GLO::CIAUSR;
  zunel::CUE.CUENTA = account;
  // Clearing after a failed read is what makes the returned name blank.
  if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) zunel::CUE.clear();
  return zunel::CUE.NOMCUENTA.clip();
}

}  // namespace

PostingReport::PostingReport(const PostingReportStyle& style)
    : ReportProcedure(std::string(style.key), style.options()) {}

void PostingReport::restart(std::int64_t total) { progress().restart(total); }

bool PostingReport::row(std::string_view text) { return progress().row(text); }

bool PostingReport::step(std::string_view text) { return progress().step(text); }

bool PostingReport::cycle() { return progress().cycle(); }

void PostingReport::observation(const PostedDocument& document, std::string_view text) {
  document_ = document;
  printMessage(text);
}

void PostingReport::printMessage(std::string_view text) {
  observation_ = std::string(text);
  engine().print("Mensaje");
}

void PostingReport::voucherShown(const PostedDocument& document,
                                 const std::vector<QMCH_Record>& lines) {
  document_ = document;
  VoucherTotals totals;
  // A separate pass before printing, so that even the first "Linea" band finds the totals of the
  // whole voucher. With no lines the totals are zero and nothing is printed.
  for (const QMCH_Record& line : lines) totals.add(line);
  debits_ = totals.debits;
  credits_ = totals.credits;
  for (const QMCH_Record& line : lines) {
    line_ = line;
    accountName_ = accountNameOf(line.CUENTA.view());
    engine().print("Linea");
    // Called while line_ and accountName_ still hold this line.
    linePrinted(line);
  }
}

}  // namespace kerv::posting
