#include <string>

#include "core/sql_statement.h"
#include "core/voucher_mark.h"
#include "posting/order_posting_run.h"

namespace kerv::posting::order_run {

// The order (or global order) takes the voucher's period while it is not annulled or
// reversed; one that was meanwhile fails the voucher as moved.
void OrderPosting::writeOrderPeriod(const MCP_Record& header, const QCIG_Record& order, bool global,
                                    plimo::VoucherUnit& unit) {
  if (unit.failed()) return;
  const std::string table = global ? "CIGT" : "CIG";
  core::SqlStatement update("UPDATE " + table + " SET ANOCNT = ");
  update.value(header.ANO).sql(", MESCNT = ").value(header.MES);
  update.sql(" WHERE " + table + (global ? ".CNSCIGT = " : ".CNSCIG = ")).value(header.MCPCNS);
  update.sql(" AND " + table + ".ESTADO NOT IN(").value("A").sql(",").value("R").sql(")");
  const std::string failure =
      global ? "ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, PARA COMPROBANTE " +
                   order.N_CBTE.clip() + ", DEL TERCERO " + order.IDTERCERO.clip() + ", TABLA CIGT"
             : "ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, ORDEN " + order.N_ORDEN.clip() +
                   ", PARA COMPROBANTE " + order.N_CBTE.clip() + ", DEL TERCERO " +
                   order.IDTERCERO.clip() + ", TABLA CIG";
  core::markVoucher(unit, update, 1, failure);
}

// Every order line whose entries went into the voucher takes its key, and only while it has
// none, is still in the state the run posts, and its order is not annulled or reversed: a
// line that moved meanwhile fails the voucher.
void OrderPosting::MarkOrderLinesPosted(const MCP_Record& header, const QCIG_Record& order,
                                        const VoucherSource& source,
                                        const std::vector<std::size_t>& lines, bool global,
                                        plimo::VoucherUnit& unit) {
  const std::string lineKey =
      lines.empty() ? "" : lines_.lines().row(lines.front()).NROASIENTO.clip();
  for (const PostedOrderLine& line : source.orderLines) {
    if (unit.failed()) return;
    core::SqlStatement update("UPDATE CIGD SET MCPCNS = ");
    update.value(header.MCPCNS).sql(", NROASIENTO = ").value(lineKey);
    update.sql(" WHERE CIGD.IDFILA = ").boundNumber(line.row);
    update.sql(global ? " AND CIGD.CNSCIGT = " : " AND CIGD.CNSCIG = ").value(header.MCPCNS);
    update.sql(" AND CIGD.MCPCNS = ").value("").sql(" AND CIGD.ESTADO = ").value(lineState_);
    // The line's own order by its key, not a list of every live order.
    update.sql(" AND EXISTS(SELECT CIG.CNSCIG FROM CIG WHERE CIG.CNSCIG = CIGD.CNSCIG");
    update.sql(" AND CIG.ESTADO NOT IN(").value("A").sql(",").value("R").sql("))");
    const std::string ofLine =
        ", FACTURA " + line.invoice + ", DEL TERCERO " + order.IDTERCERO.clip();
    core::markVoucher(unit, update, 1,
                      "ERROR AL ACTUALIZAR CONSECUTIVO DE CONTABILIZACIÓN " + header.MCPCNS.clip() +
                          ", PARA COMPROBANTE " + order.N_CBTE.clip() + ofLine,
                      "ERROR NO SE ENCONTRO COMPROBANTE " + order.N_CBTE.clip() + ofLine +
                          ", PARA ASIGNAR CONSECUTIVO DE CONTABILIZACIÓN QUERY = " + update.text());
  }
}

// The retention items the voucher posts take its key, while they have none.
void OrderPosting::markRetentionItems(const std::string& key, const VoucherSource& source,
                                      plimo::VoucherUnit& unit) {
  for (const RetentionItem& item : source.retentions) {
    if (unit.failed()) return;
    core::SqlStatement update("UPDATE FCTI SET MCPCNS = ");
    update.value(key).sql(" WHERE FCTI.CNSFCT = ").value(item.commitment);
    update.sql(" AND FCTI.N_CUOTA = ").number(item.instalment);
    update.sql(" AND FCTI.MCPCNS = ").value("");
    core::markVoucher(unit, update, 1,
                      "ERROR CONCEPTO DE RETENCIÓN PARA CNSFCT " + item.commitment + " CUOTA " +
                          std::to_string(item.instalment) + " NO SE PUDO ACTUALIZAR CAMPO MCPCNS");
  }
}

}  // namespace kerv::posting::order_run
