#pragma once
// The inflation adjustment vouchers of a period, as the adjustment window lists them: the
// company's vouchers (MCP) of the period and voucher type whose description holds "AJUSTES",
// and the one of them marked to be generated again.
#include <string>
#include <string_view>

#include "core/list_row.h"
#include "platform/queue/queue.h"
#include "tools/inflation_adjustment.h"

namespace kerv::tools {

// One adjustment voucher of the period (QLMCP), as the statement reads it from MCP.
// clang-format off
#define KERV_ADJUSTMENT_VOUCHER_ROW(COLUMN, MARK, FIELD)                                           \
  MARK()                                                                                           \
  COLUMN(COMPANIA, CSTRING, 3, "MCP.COMPANIA", .heading = "", .picture = "@s2", .hidden = true)    \
  COLUMN(MCPCNS, CSTRING, 41, "MCP.MCPCNS", .heading = "", .picture = "@s40", .hidden = true)      \
  COLUMN(COMPROBANTE, CSTRING, 21, "MCP.COMPROBANTE", .heading = "Comprobante", .width = 49,       \
         .picture = "@s20")                                                                        \
  COLUMN(DOCUMENTO, CSTRING, 21, "MCP.DOCUMENTO", .heading = "Documento", .width = 43,             \
         .picture = "@s20")                                                                        \
  COLUMN(ANO, CSTRING, 5, "MCP.ANO", .heading = "", .picture = "@s4", .hidden = true)              \
  COLUMN(MES, CSTRING, 3, "MCP.MES", .heading = "", .picture = "@s2", .hidden = true)              \
  COLUMN(FECHACTABLE, DATE, 0, "MCP.FECHACTABLE", .heading = "Fecha", .width = 40,                 \
         .picture = "@d6.")                                                                        \
  COLUMN(TOTALDEBITO, REAL, 0, "MCP.TOTALDEBITO", .heading = "Total Debitos", .width = 49,         \
         .picture = "@n15.2", .align = Right)                                                      \
  COLUMN(TOTALCREDITO, REAL, 0, "MCP.TOTALCREDITO", .heading = "Total Creditos", .width = 49,      \
         .picture = "@n15.2", .align = Right)                                                      \
  COLUMN(NROASIENTOS, LONG, 0, "MCP.NROASIENTOS", .heading = "Total Registros", .width = 56,       \
         .picture = "@n-14")                                                                       \
  FIELD(DETALLE, CSTRING, 81, "MCP.DETALLE")
// clang-format on
KERV_LIST_ROW(AdjustmentVoucherRow, KERV_ADJUSTMENT_VOUCHER_ROW, MCPCNS)

// The vouchers of the company GLO::CIAUSR, `year`, `month` and `voucherType` whose description
// holds "AJUSTES", unmarked, by voucher type and document. A failed read is told and leaves
// the list empty.
void LoadPeriodAdjustmentVouchers(Queue<AdjustmentVoucherRow>& list, const std::string& year,
                                  const std::string& month, const std::string& voucherType);

// The voucher the run generates again: none when the period has no adjustment voucher, else
// the one marked. With none or more than one marked the user is told (captioned `caption`)
// and false is returned.
bool ChooseRegeneratedVoucher(const Queue<AdjustmentVoucherRow>& list, AdjustmentRun& run,
                              std::string_view caption);

}  // namespace kerv::tools
