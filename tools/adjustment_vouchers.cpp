/*
 * Lists the adjustment vouchers of a period from MCP and turns the user's mark into the
 * regeneration fields of an AdjustmentRun. Loading comes first, then the choice, which reads the
 * marks set in the list meanwhile.
 */
#include "tools/adjustment_vouchers.h"

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"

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
      // Case-sensitive. The header text written by the adjustment run contains this word, which is
      // how its vouchers get listed.
      if (list.DETALLE.clip().find("AJUSTES") == std::string::npos) continue;
      core::addUnmarked(list);
    }
  }
  list.sort(&AdjustmentVoucherRow::COMPROBANTE, &AdjustmentVoucherRow::DOCUMENTO);
}

bool ChooseRegeneratedVoucher(const Queue<AdjustmentVoucherRow>& list, AdjustmentRun& run,
                              std::string_view caption) {
  if (list.records() == 0) return true;
  // An empty list returns before this and leaves run untouched, so regenerate must be false on
  // entry.
  run.regenerate = true;
  int marks = 0;
  for (const AdjustmentVoucherRow& r : list) {
    if (!core::marked(r)) continue;
    // With several marks the last one's key stays in run; use these fields only after a true
    // result.
    run.regeneratedKey = r.MCPCNS.clip();
    run.regeneratedDocument = r.DOCUMENTO.clip();
    ++marks;
  }
  if (marks == 1) return true;
  ui::message(marks == 0 ? "Debe Seleccionar Documento para Volver a Generar"
                         : "Solo Puede Seleccionar un Documento para Volver a Generar",
              caption, ui::Icon::Information, ui::OK, ui::OK);
  return false;
}

}  // namespace kerv::tools
