/*
 * Builds the SQL of the payment order lists in two parts and reads the payment form of a run.
 * PaymentListStatement ends inside the WHERE clause, so a window can add conditions before
 * GroupPaymentList closes the statement; nothing may be added to the WHERE after that.
 */
#include "payments/payment_lists.h"

#include "orders/order_states.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"

namespace kerv::payments {

std::string listedOrderClass() {
  // "Pagar" gives "P"; when both globals are blank the result is empty.
  const std::string given = clip(GLO::CLASE_NOM.view());
  return (given.empty() ? clip(GLO::CLASE.view()) : given).substr(0, 1);
}

core::SqlStatement PaymentListStatement(bool global, std::string_view columns,
                                        std::string_view form, std::string_view bank,
                                        std::string_view orderClass) {
  const std::string t = orderTable(global);
  const std::string key = global ? "CIGT.CNSCIGT" : "CIG.CNSCIG";
  core::SqlStatement q("SELECT ");
  // The join to CIGD gives one row per order line, so an order repeats until GroupPaymentList
  // folds its rows.
  q.sql(columns)
      .sql(" FROM " + t + ",CIGD,FPF,PRO WHERE " + key + " = CIGD." +
           (global ? "CNSCIGT" : "CNSCIG") + " AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND " + t +
           ".IDTERCERO = PRO.IDTERCERO AND FPF.FORMAPAGO = ")
      .value(form);
  q.sql(" AND ").sql("CIGD.BANCO = ").value(bank);
  q.sql(" AND ").sql(t + ".COMPANIA = ").value(GLO::CIAUSR.view());
  q.sql(" AND ").sql(t + ".CLASE = ").value(orderClass);
  if (global) {
    q.sql(" AND ").sql("CIGT.ESTADO = ").value(orders::kGlobalGenerated);
  } else {
    // A blank CNSCIGT means the order belongs to no global order, which keeps it from being listed
    // both alone and within its global order.
    q.sql(" AND ").sql("CIG.CNSCIGT = ").value(" ");
    q.sql(" AND ").sql("CIG.ESTADO = ").value(orders::kOrderLive);
  }
  q.sql(" AND ").sql(t + ".ORIGEN  = ").value(orders::kCommitmentOrigin);
  return q;
}

void GroupPaymentList(core::SqlStatement& q, bool global, std::string_view columns,
                      std::string_view number) {
  const std::string t = orderTable(global);
  const std::string key = global ? "CIGT.CNSCIGT" : "CIG.CNSCIG";
  // An order with two lines on one account and a third on another gives two rows. `columns` must
  // be the select list given to PaymentListStatement.
  q.sql(" GROUP BY ").sql(columns);
  q.sql(" ORDER BY ")
      .sql(t + ".IDTERCERO," + key + "," + t + "." + std::string(number) + "," + t + ".VALOR," + t +
           ".FECHA,CIGD.FORMAPAGO,CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO");
}

void TellFormatMissing() {
  ui::message("Formato No definido en Formas de Pago ", "Revise", ui::Icon::Information);
}

void FetchPaymentForm(const std::string& form) {
  zunel::FPF.clear();
  zunel::FPF.FORMAPAGO = form;
  // Clearing after a failed read leaves the formats blank, which PrintGeneratedPayments then
  // refuses through TellFormatMissing.
  if (zunel::FPF.get(zunel::FPF.FPFLLAVE) != 0) zunel::FPF.clear();
}

}  // namespace kerv::payments
