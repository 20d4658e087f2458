#include "posting/voucher_balance.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/types/textfuncs.h"

namespace kerv::posting {
namespace {

constexpr double kBalanceTolerance = 0.005;

std::string amount(double value) { return fmt::format("{:.2f}", value); }

}  // namespace

void VoucherTotals::add(const QMCH_Record& line) {
  (line.TIPO.clip() == "DB" ? debits : credits) += line.VALOR;
}

std::optional<std::string> VoucherImbalance(const VoucherTotals& totals,
                                            const PostedDocument& document,
                                            const zunel::MCP_Record& header) {
  if (std::fabs(totals.debits - totals.credits) <= kBalanceTolerance) return std::nullopt;
  return "ERROR COMPROBANTE DESCUADRADO, " + std::string(document.kind) + " " +
         std::string(document.document) + " (" + std::string(document.voucherKey) +
         "), COMPROBANTE " + header.COMPROBANTE.clip() + " DOCUMENTO " + header.DOCUMENTO.clip() +
         ": DEBITOS " + amount(totals.debits) + " CREDITOS " + amount(totals.credits);
}

}  // namespace kerv::posting
