/*
 * Works out how far a commitment is posted from the voucher keys its items hold, in two ways.
 * UpdateCommitmentState reads the items through the shared FCTI buffer, counts them here and
 * rewrites the FCT row; CommitmentStateStatement leaves the counting to one UPDATE. Both follow
 * the cases of postingStateOf, so a change to those cases has to be made in both places. Items
 * must hold their keys first, which MarkItemPostedStatement gives them and MarkItemPosted sends on
 * its own.
 */
#include "posting/commitment_state.h"

#include <string>
#include <utility>

#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"

namespace kerv::posting {

ItemKind itemKind(const zunel::FCTI_Record& item) {
  if (item.N_NOTA.blank()) return ItemKind::Own;
  return item.N_NOTA.clip() == "R" ? ItemKind::Retention : ItemKind::Note;
}

std::string_view postingStateOf(std::int64_t items, std::int64_t postedItems) {
  // Equality is tested first, so 0 of 0 gives 'C' just as 3 of 3 does; 1 of 3 gives 'P', and 0 of
  // 3 the not-posted state.
  if (postedItems == items) return kCompletelyPosted;
  return postedItems > 0 ? kPartlyPosted : kNotPosted;
}

bool UpdateCommitmentState(std::string_view commitment, std::string_view invoiceNumber,
                           std::uint8_t& runErrorFlag) {
  core::SqlStatement query("SELECT * FROM FCTI WHERE FCTI.CNSFCT = ");
  query.value(commitment).sql(" AND ").sql("FCTI.N_NOTA <> ").value("R");
  if (core::execute(zunel::FCTI, query, core::logLine(), &runErrorFlag) != 0) return false;
  std::int64_t items = 0;
  std::int64_t posted = 0;
  while (zunel::FCTI.next() == 0) {
    ++items;
    if (itemPosted(zunel::FCTI)) ++posted;
  }

  const std::string invoice = clip(invoiceNumber);
  zunel::FCT.CNSFCT = commitment;
  // Has to come before the assignments below: put() rewrites the row this read brings into the
  // buffer.
  if (zunel::FCT.get(zunel::FCT.FCTLLAVE0) != 0) {
    core::writeProcessLog("ERROR FACTURA NO ENCONTRADA PARA ACTUALIZAR " + invoice, runErrorFlag);
    return false;
  }
  const std::string_view state = postingStateOf(items, posted);
  zunel::FCT.EST_CONTAB = state;
  if (state == kCompletelyPosted) {
    zunel::FCT.ANOCNT = GLO::ANO;
    zunel::FCT.MESCNT = GLO::MES;
  }
  zunel::FCT.COMPROBANTE.clear();
  zunel::FCT.DOCUMENTO.clear();
  if (zunel::FCT.put() != 0) {
    core::writeProcessLog("ERROR AL ACTUALIZAR ESTADO DE CONTABILIZACION EN FACTURA " + invoice,
                          runErrorFlag);
    return false;
  }
  return true;
}

core::SqlStatement MarkItemPostedStatement(std::string_view commitment, std::int32_t itemNumber,
                                           std::string_view voucherKey) {
  core::SqlStatement update("UPDATE FCTI SET MCPCNS = ");
  update.value(voucherKey).sql(" WHERE ").sql("FCTI.CNSFCT = ").value(commitment);
  update.sql(" AND ").sql("FCTI.N_CUOTA = ").number(itemNumber);
  // Keeps a second voucher from taking the item: once a key is there, the update changes no row.
  update.sql(" AND FCTI.MCPCNS = ").value(" ");
  return update;
}

int MarkItemPosted(std::string_view commitment, std::int32_t itemNumber,
                   std::string_view voucherKey) {
  if (const int code =
          core::send(zunel::WDUM, MarkItemPostedStatement(commitment, itemNumber, voucherKey));
      code != 0) {
    return code;
  }
  // An UPDATE that matches nothing still succeeds, so only the count of changed rows tells a mark
  // made from one refused. It is read before another statement runs on the connection.
  return data::connection().changes() == 0 ? data::kNotFound : 0;
}

namespace {

// The cases of postingStateOf, in SQL, over the counts `items` and `postedItems`.
core::SqlStatement PostingStateExpression(const core::SqlStatement& items,
                                          const core::SqlStatement& postedItems) {
  core::SqlStatement state("CASE WHEN ");
  state.sql(postedItems).sql(" = ").sql(items).sql(" THEN ").value(kCompletelyPosted);
  state.sql(" WHEN ").sql(postedItems).sql(" > 0 THEN ").value(kPartlyPosted);
  state.sql(" ELSE ").value(kNotPosted).sql(" END");
  return state;
}

}  // namespace

core::SqlStatement CommitmentStateStatement(std::string_view commitment) {
  // The state of the items other than retentions, as they stand when the update runs; an
  // item counts as posted when its voucher key holds more than blanks.
  core::SqlStatement posted("COUNT(NULLIF(RTRIM(FCTI.MCPCNS), ");
  // COUNT skips nulls, so NULLIF drops the unposted items here while COUNT(*) keeps them.
  posted.value("").sql("))");
  // An aggregate without GROUP BY gives one row even for a commitment without items, so the outer
  // UPDATE still has a row to join and 0 = 0 selects 'C'.
  core::SqlStatement items("(SELECT ");
  items.sql(PostingStateExpression(core::SqlStatement("COUNT(*)"), posted));
  items.sql(" AS EST_CONTAB FROM FCTI WHERE FCTI.CNSFCT = ").value(commitment);
  items.sql(" AND FCTI.N_NOTA <> ").value("R").sql(") AS ITEMS");

  core::SqlStatement update("UPDATE FCT SET EST_CONTAB = ITEMS.EST_CONTAB");
  // Both period columns are assigned in every case, each falling back to its own value unless the
  // state is 'C', so a partly posted commitment keeps its period.
  for (const auto& [column, period] :
       {std::pair{"ANOCNT", GLO::ANO.view()}, std::pair{"MESCNT", GLO::MES.view()}}) {
    update.sql(", ").sql(column).sql(" = CASE WHEN ITEMS.EST_CONTAB = ").value(kCompletelyPosted);
    update.sql(" THEN ").value(period).sql(" ELSE FCT.").sql(column).sql(" END");
  }
  update.sql(", COMPROBANTE = ").value("").sql(", DOCUMENTO = ").value("");
  update.sql(" FROM ").sql(items);
  update.sql(" WHERE FCT.CNSFCT = ").value(commitment).sql(" AND FCT.ESTADO = ").value(" ");
  return update;
}

}  // namespace kerv::posting
