/*
 * Counts pending deferred work with one SELECT COUNT(*) over items joined to their charges. The
 * rows counted are items, so a charge with three items adds three and a charge without items adds
 * none.
 */
#include "deferred_posting/pending_deferred.h"

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred_posting {
namespace {

core::SqlStatement countStatement(bool instalments) {
  core::SqlStatement q(
      "SELECT COUNT(*) FROM DFRI INNER JOIN DFR ON DFRI.CNSDFR = DFR.CNSDFR  AND "
      "DFR.COMPANIA = ");
  q.value(GLO::CIAUSR).sql(" AND ").sql("DFR.ESTADO = ").value("").sql(" AND ");
  if (!instalments) {
    q.sql("DFR.MCPCNS = ").value("");
    return q;
  }
  q.sql("DFRI.MCPCNS = ").value("").sql(" AND ").sql("YEAR(DFRI.F_CONTAB)   = ");
  q.value(GLO::ANO).sql(" AND MONTH(DFRI.F_CONTAB)  = ").value(GLO::MES);
  return q;
}

}  // namespace

std::int64_t CountPendingDeferred(bool instalments) {
  std::int64_t pending = 0;
  // COUNT(*) without GROUP BY answers with a single row, so the loop sets the result once.
  if (core::execute(zunel::WDUM, countStatement(instalments), core::codedStop()) == 0) {
    while (zunel::WDUM.next() == 0) pending = static_cast<std::int64_t>(val(zunel::WDUM.C1.view()));
  }
  return pending;
}

}  // namespace kerv::deferred_posting
