#include "tools/adjustment_vouchers.h"

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::tools {

void LoadPeriodAdjustmentVouchers(Queue<AdjustmentVoucherRow>& list, const std::string& year,
                                  const std::string& month, const std::string& voucherType) {
  list.free();
  core::SqlStatement q(" SELECT " + AdjustmentVoucherRow::select() +
                       " FROM MCP WHERE  MCP.COMPANIA = ");
  q.value(GLO::CIAUSR.clip()).sql(" AND  MCP.ANO = ").value(year);
  q.sql(" AND  MCP.MES = ").value(month);
  q.sql(" AND  MCP.COMPROBANTE = ").value(voucherType);
  if (core::execute(zunel::WQBS, q, core::statementMessage()) == 0) {
    while (zunel::WQBS.next() == 0) {
      list.clear();
      list.load(zunel::WQBS.record());
      if (list.DETALLE.clip().find("AJUSTES") == std::string::npos) continue;
      core::addUnmarked(list);
    }
  }
  list.sort(&AdjustmentVoucherRow::COMPROBANTE, &AdjustmentVoucherRow::DOCUMENTO);
}

RegenerationMark MarkedAdjustmentVoucher(const Queue<AdjustmentVoucherRow>& list) {
  RegenerationMark mark;
  for (const AdjustmentVoucherRow& r : list) {
    if (!core::marked(r)) continue;
    mark.key = r.MCPCNS.clip();
    mark.document = r.DOCUMENTO.clip();
    ++mark.marks;
  }
  return mark;
}

}  // namespace kerv::tools
