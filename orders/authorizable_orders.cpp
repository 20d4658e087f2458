/*
 * Builds one SELECT over orders, their lines, the third parties and the payment forms; it only
 * returns the statement, and the caller sends it.
 */
#include "orders/authorizable_orders.h"

#include "orders/order_states.h"
#include "outside/zunel/globals.h"

namespace kerv::orders {

core::SqlStatement AuthorizableOrdersStatement() {
  core::SqlStatement q("SELECT ");
  q.sql(AuthorizationRow::select())
      .sql(
          " FROM CIG,CIGD,PRO,FPF WHERE CIG.IDTERCERO = PRO.IDTERCERO AND CIG.CNSCIG = "
          "CIGD.CNSCIG AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND CIG.VALOR > 0 AND CIG.COMPANIA = ");
  q.value(GLO::CIAUSR.view()).sql(" AND CIG.CLASE = ").value(GLO::CLASE_NOM.view());
  q.sql(" AND CIG.ESTADO = ").value(kOrderLive).sql(" AND CIGD.MCPCNS = ").value(" ");
  q.sql(" AND CIGD.ESTADO = ").value(kLinePending).sql(" AND CIGD.TABLA  = ").value("");
  q.sql(" AND CIG.ORIGEN  = ").value(kCommitmentOrigin).sql(" AND CIGD.TABLACNS = ").value(" ");
  // The same column list serves the select and the grouping, so an order with two lines to one
  // account gives one row, and with lines to two accounts gives two.
  q.sql(" GROUP BY ").sql(AuthorizationRow::select());
  q.sql(
      " ORDER BY CIG.IDTERCERO,CIG.CNSCIG,CIG.N_ORDEN,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,CIGD.BANCO,"
      "CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,PRO.RAZONSOCIAL,FPF.DESCRIPCION");
  return q;
}

}  // namespace kerv::orders
