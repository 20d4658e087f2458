#pragma once
// The writing of a voucher's lines inside its unit of work, as the commitment and note
// engines do it: each line of the range takes the voucher's type and number (in the run's
// lines too), is added to MCH and updates the balances of its account; the first failure is
// logged through the unit and stops the lines.
//
//   const auto ranges = posting::VoucherLineRanges(run.lines());
//   posting::WriteVoucherLines(run.lines(), ranges.at(key), header, unit,
//                              {.addFailed = ..., .balanceFailed = ...});
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/transaction_frame.h"
#include "outside/zunel/records.h"
#include "platform/queue/queue.h"
#include "posting/voucher_lines.h"

namespace kerv::posting {

// The lines of one voucher: positions in the run's lines, inclusive.
struct VoucherLinesRange {
  std::size_t first = 0, last = 0;
};

// The range of each voucher key (MCPCNS) of lines in which a voucher's lines follow each other.
std::unordered_map<std::string, VoucherLinesRange> VoucherLineRanges(
    const Queue<QMCH_Record>& lines);

// What an engine logs and shows while its lines are written. The texts are built right after
// the step failed, so the driver's last error is the step's.
struct VoucherLineSteps {
  // The log line when the line cannot be added to MCH.
  std::function<std::string(const QMCH_Record& line)> addFailed;
  // The log line when the balances of the line's account cannot be updated.
  std::function<std::string(const QMCH_Record& line)> balanceFailed;
  // Told once the line was added, before its balance update; empty: nothing is shown.
  std::function<void(const QMCH_Record& line)> updatingBalances = {};
};

void WriteVoucherLines(Queue<QMCH_Record>& lines, VoucherLinesRange range,
                       const zunel::MCP_Record& header, core::UnitOfWork& unit,
                       const VoucherLineSteps& steps);

}  // namespace kerv::posting
