#pragma once
// The voucher unit (outside/plimo/voucher_unit.h) as the posting engines use it: a run's lines
// are grouped by voucher, a voucher's lines are handed to the unit, and what the unit tells
// goes to the process error log, the busy message and the progress window.
//
//   const auto ranges = posting::VoucherLineRanges(run.lines());
//   plimo::VoucherWork work;
//   work.lines = posting::linesOf(run.lines(), ranges.at(key));
//   posting::LoggedVoucherListener listener(errorFlag, progressRow);
//   if (plimo::PostVoucher(work, listener) == plimo::VoucherResult::Committed)
//     posting::numberLines(run.lines(), ranges.at(key), work.header);
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/plimo/voucher_unit.h"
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

// The ledger rows of the lines at the given positions (1-based), or of a range.
std::vector<zunel::MCH_Record> linesOf(const Queue<QMCH_Record>& lines,
                                       const std::vector<std::size_t>& positions);
std::vector<zunel::MCH_Record> linesOf(const Queue<QMCH_Record>& lines, VoucherLinesRange range);

// After the voucher committed: its lines in the run take the header's type and number.
void numberLines(Queue<QMCH_Record>& lines, const std::vector<std::size_t>& positions,
                 const zunel::MCP_Record& header);
void numberLines(Queue<QMCH_Record>& lines, VoucherLinesRange range,
                 const zunel::MCP_Record& header);

// What a posting run did: the one outcome of every engine's run.
struct PostingOutcome {
  bool cancelled = false;  // the user cancelled: no voucher was written after that
  bool busy = false;       // a voucher's tables could not be had: the run stopped there
  std::int32_t vouchersCommitted = 0;
  std::int32_t vouchersFailed = 0;
  // Documents found changed inside their unit (posted or annulled by another run meanwhile):
  // logged and left alone.
  std::int32_t documentsMoved = 0;

  void count(plimo::VoucherResult result);
  // The outcome of a later part of the same run added to this one.
  void add(const PostingOutcome& later);
};

// The one listener of the posting engines: a failure is a line of the process error log (and
// sets the engine's error flag), a busy unit the message "El proceso esta siendo usado ...",
// each balance update a progress row "Actualizando Saldo Cuenta <account>" when a row is given.
class LoggedVoucherListener : public plimo::VoucherListener {
 public:
  explicit LoggedVoucherListener(std::uint8_t& errorFlag,
                                 std::function<void(std::string_view)> progressRow = {})
      : errorFlag_(errorFlag), progressRow_(std::move(progressRow)) {}

  void failed(std::string_view logLine) override;
  void busy() override;
  void updatingBalance(const zunel::MCH_Record& line) override;

 private:
  std::uint8_t& errorFlag_;
  std::function<void(std::string_view)> progressRow_;
};

}  // namespace kerv::posting
