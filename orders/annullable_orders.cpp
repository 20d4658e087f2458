#include "orders/annullable_orders.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "orders/order_states.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/number_text.h"
#include "platform/types/textfuncs.h"

namespace kerv::orders {
namespace {

using namespace zunel;

// The list's order, which also picks the line an order's row shows (its first): by order, then
// by the line's bank, branch, account, payment form and cheque. The other columns are the
// order's or its third party's, one value per order.
constexpr const char* kOrder =
    "CIG.CNSCIG,CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,CIGD.N_CHEQUE";

}  // namespace

bool LoadAnnullableOrders(Queue<AnnulableOrderRow>& list, std::string_view year,
                          std::string_view month) {
  list.free();
  core::SqlStatement q("SELECT " + AnnulableOrderRow::select());
  q.sql(
      " FROM CIG,CIGD,PRO WHERE CIG.CNSCIG = CIGD.CNSCIG AND CIG.IDTERCERO = PRO.IDTERCERO "
      "AND CIG.COMPANIA = ");
  q.value(GLO::CIAUSR.view()).sql(" AND CIG.CLASE = ").value(GLO::CLASE_NOM.view());
  q.sql(" AND CIG.ESTADO = ").value(kOrderLive).sql(" AND CIGD.ESTADO <> ").value(kLineAnnulled);
  q.sql(" AND CIG.ORIGEN = ").value(kCommitmentOrigin).sql(" AND CIGD.MCPCNS <> ").value(" ");
  q.sql(" AND CIGD.CNSCIGT = ").value(" ");
  q.sql(" AND YEAR(CIG.FECHA) = ").number(parseInteger(clip(left(year))).value_or(0));
  q.sql(" AND MONTH(CIG.FECHA) = ").number(parseInteger(clip(left(month))).value_or(0));
  q.sql(" GROUP BY ").sql(AnnulableOrderRow::select()).sql(" ORDER BY ").sql(kOrder);
  if (core::execute(WQBS, q, core::driverMessage()) != 0) return false;
  std::unordered_set<std::string> listed;
  std::vector<AnnulableOrderRow> rows;
  while (WQBS.next() == 0) {
    AnnulableOrderRow row{};
    row.load(WQBS.record());
    if (clip(row.IND_MANUAL.view()) == "1" && clip(row.IND_IMPRESO.view()) != "1") continue;
    if (!listed.insert(row.CNSCIG.clip()).second) continue;
    rows.push_back(row);
  }
  for (AnnulableOrderRow& row : rows) {
    FPF.clear();
    FPF.FORMAPAGO = row.FORMAPAGO;
    row.DESCRIPCION = FPF.get(FPF.FPFLLAVE) == 0 ? FPF.DESCRIPCION.clip() : std::string();
    list.buffer() = row;
    list.add();
  }
  return true;
}

}  // namespace kerv::orders
