/*
 * A run's lines are grouped by voucher key and copied out as ledger rows for the voucher unit;
 * once a voucher commits, the header's type and number go back into the same lines. Positions
 * count from 1, as the queue's rows do. The overloads that take a range expand it to positions and
 * call the ones that take positions, so both forms behave alike.
 */
#include "posting/voucher_writing.h"

#include "core/process_log.h"
#include "core/transaction_frame.h"
#include "platform/ui/message.h"

namespace kerv::posting {
namespace {

// Both ends are included: {3, 5} gives 3, 4, 5 and {4, 4} gives the single position 4.
std::vector<std::size_t> positionsOf(VoucherLinesRange range) {
  std::vector<std::size_t> positions;
  for (std::size_t i = range.first; i <= range.last; ++i) positions.push_back(i);
  return positions;
}

}  // namespace

std::unordered_map<std::string, VoucherLinesRange> VoucherLineRanges(
    const Queue<QMCH_Record>& lines) {
  std::unordered_map<std::string, VoucherLinesRange> ranges;
  for (std::size_t i = 1; i <= lines.records(); ++i) {
    // try_emplace leaves an existing entry alone, so first keeps the row where the key was met and
    // only last moves. Keys A, A, B give A {1, 2} and B {3, 3}; with A, B, A the range of A would
    // be {1, 3} and take in B's line.
    auto [at, added] = ranges.try_emplace(lines.row(i).MCPCNS.clip(), VoucherLinesRange{i, i});
    if (!added) at->second.last = i;
  }
  return ranges;
}

std::vector<zunel::MCH_Record> linesOf(const Queue<QMCH_Record>& lines,
                                       const std::vector<std::size_t>& positions) {
  std::vector<zunel::MCH_Record> rows;
  rows.reserve(positions.size());
  for (const std::size_t i : positions) rows.push_back(lines.row(i));
  return rows;
}

std::vector<zunel::MCH_Record> linesOf(const Queue<QMCH_Record>& lines, VoucherLinesRange range) {
  return linesOf(lines, positionsOf(range));
}

void numberLines(Queue<QMCH_Record>& lines, const std::vector<std::size_t>& positions,
                 const zunel::MCP_Record& header) {
  for (const std::size_t i : positions) {
    // get brings the row into the queue's fields and put stores them back, so the assignments must
    // stand between the two.
    lines.get(i);
    lines.COMPROBANTE = header.COMPROBANTE;
    lines.DOCUMENTO = header.DOCUMENTO;
    lines.put();
  }
}

void numberLines(Queue<QMCH_Record>& lines, VoucherLinesRange range,
                 const zunel::MCP_Record& header) {
  numberLines(lines, positionsOf(range), header);
}

void PostingOutcome::add(const PostingOutcome& later) {
  cancelled = cancelled || later.cancelled;
  busy = busy || later.busy;
  vouchersCommitted += later.vouchersCommitted;
  vouchersFailed += later.vouchersFailed;
  documentsMoved += later.documentsMoved;
}

void PostingOutcome::count(plimo::VoucherResult result) {
  switch (result) {
    case plimo::VoucherResult::Committed:
      ++vouchersCommitted;
      break;
    case plimo::VoucherResult::Failed:
      ++vouchersFailed;
      break;
    case plimo::VoucherResult::Moved:
      ++documentsMoved;
      break;
    case plimo::VoucherResult::Busy:
      busy = true;
      break;
  }
}

void LoggedVoucherListener::failed(std::string_view logLine) {
  core::writeProcessLog(logLine, errorFlag_);
}

void LoggedVoucherListener::busy() {
  ui::message(core::kProcessBusyText, core::kProcessBusyCaption, ui::Warning);
}

void LoggedVoucherListener::updatingBalance(const zunel::MCH_Record& line) {
  // An empty std::function tests false, so a listener built without a progress row skips the
  // update.
  if (progressRow_) progressRow_("Actualizando Saldo Cuenta " + line.CUENTA.clip());
}

}  // namespace kerv::posting
