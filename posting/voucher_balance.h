#pragma once
// The balance check of a voucher before it is written: its debits and its credits must agree
// to half a centavo. Every posting engine runs it on the lines of one voucher and logs the
// line it returns in its own way:
//
//   const auto imbalance = posting::VoucherImbalance(
//       run.lines(), std::views::iota(first, last + 1),
//       {.kind = "NOTA", .document = note.N_NOTA.clip(), .voucherKey = header.MCPCNS.clip()},
//       header);
//   if (imbalance) unit.fail(*imbalance);
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "outside/zunel/records.h"
#include "platform/queue/queue.h"
#include "posting/voucher_lines.h"

namespace kerv::posting {

// The debits ("DB") and credits (any other nature) of a voucher's lines.
struct VoucherTotals {
  double debits = 0;
  double credits = 0;

  void add(const QMCH_Record& line);
};

// What the log line names of the document a voucher posts.
struct PostedDocument {
  std::string_view kind;  // "ORDEN", "FACTURA", "NOTA"
  std::string_view document;
  std::string_view voucherKey;
};

// None when the totals agree to half a centavo; else the log line "ERROR COMPROBANTE
// DESCUADRADO, <kind> <document> (<voucher key>), COMPROBANTE <type> DOCUMENTO <number>:
// DEBITOS <debits> CREDITOS <credits>" with the voucher type and number of the header.
std::optional<std::string> VoucherImbalance(const VoucherTotals& totals,
                                            const PostedDocument& document,
                                            const zunel::MCP_Record& header);

// The same check on the lines at the given positions (1-based) of a run's lines.
template <std::ranges::input_range Positions>
std::optional<std::string> VoucherImbalance(const Queue<QMCH_Record>& lines,
                                            const Positions& positions,
                                            const PostedDocument& document,
                                            const zunel::MCP_Record& header) {
  VoucherTotals totals;
  for (const std::size_t position : positions) totals.add(lines.row(position));
  return VoucherImbalance(totals, document, header);
}

}  // namespace kerv::posting
