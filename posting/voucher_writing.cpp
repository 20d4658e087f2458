#include "posting/voucher_writing.h"

#include "outside/oskov/account_balances.h"
#include "outside/zunel/tables.h"

namespace kerv::posting {

std::unordered_map<std::string, VoucherLinesRange> VoucherLineRanges(
    const Queue<QMCH_Record>& lines) {
  std::unordered_map<std::string, VoucherLinesRange> ranges;
  for (std::size_t i = 1; i <= lines.records(); ++i) {
    auto [at, added] = ranges.try_emplace(lines.row(i).MCPCNS.clip(), VoucherLinesRange{i, i});
    if (!added) at->second.last = i;
  }
  return ranges;
}

void WriteVoucherLines(Queue<QMCH_Record>& lines, VoucherLinesRange range,
                       const zunel::MCP_Record& header, core::UnitOfWork& unit,
                       const VoucherLineSteps& steps) {
  for (std::size_t i = range.first; i <= range.last && !unit.failed(); ++i) {
    lines.get(i);
    lines.COMPROBANTE = header.COMPROBANTE;
    lines.DOCUMENTO = header.DOCUMENTO;
    lines.put();
    zunel::MCH.clear();
    zunel::MCH = static_cast<const zunel::MCH_Record&>(lines.buffer());
    if (zunel::MCH.add() != 0) {
      unit.fail(steps.addFailed(lines.buffer()));
      return;
    }
    if (steps.updatingBalances) steps.updatingBalances(lines.buffer());
    zunel::MCP = header;
    oskov::PCTO_Group group;
    if (oskov::CONTROLCUENTAS(oskov::kLineAdded, group) != oskov::kBalanceUpdated) {
      unit.fail(steps.balanceFailed(lines.buffer()));
    }
  }
}

}  // namespace kerv::posting
