/*
 * Builds one grouped SELECT for either order table, adding the conditions in sequence to a single
 * statement.
 */
#include "posting/postable_orders.h"

#include "core/own_documents_filter.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"
#include "posting/order_posting.h"

namespace kerv::posting {

core::SqlStatement PostableOrdersStatement(const std::string& table, const std::string& selectList,
                                           std::string_view documentClass) {
  const std::string p = table + ".";
  // The key column is named after the table: "CIGT" gives CIGT.CNSCIGT = CIGD.CNSCIGT. table and
  // selectList become SQL text as they stand, while data goes through value().
  core::SqlStatement q("SELECT " + selectList + " FROM " + table + ",CIGD,PRO,FPF WHERE " + p +
                       "CNS" + table + " = CIGD.CNS" + table + " AND " + p +
                       "IDTERCERO = PRO.IDTERCERO AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND " + p +
                       "COMPANIA = ");
  q.value(GLO::CIAUSR).sql(" AND ");
  q.sql(p + "ESTADO NOT IN(").value("A").sql(",").value("R").sql(") AND ");
  q.sql(p + "ORIGEN  = ").value("CF").sql(" AND ");
  q.sql(p + "CLASE = ").value(GLO::CLASE_NOM).sql(" AND ");
  q.sql("CIGD.ESTADO = ").value(postableLineState(documentClass)).sql(" AND ");
  q.sql("CIGD.MCPCNS = ").value(" ").sql(" AND ");
  q.sql("YEAR(" + p + "FECHA) = ").number(static_cast<int>(val(GLO::ANO.view()))).sql(" AND ");
  q.sql("MONTH(" + p + "FECHA) = ").number(static_cast<int>(val(GLO::MES.view())));
  // Extends the WHERE, so it must precede GROUP BY.
  q.sql(core::ownDocumentsCondition(table));
  // An order with three matching lines joins into three equal rows, which the grouping makes one.
  q.sql(" GROUP BY ").sql(selectList);
  return q;
}

}  // namespace kerv::posting
