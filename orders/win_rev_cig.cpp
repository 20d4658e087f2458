/*
 * Offers authorized orders in a list and reverses the authorizations of those the user chooses.
 * LoadList1 selects what can be reversed, and the base window holds the lists and the run side.
 * RunChosen receives the chosen keys, reverses them one at a time, logs each refusal and shows the
 * log at the end.
 */
#include "orders/win_rev_cig.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/process_log.h"
#include "core/sql_statement.h"
#include "orders/authorization_reversal.h"
#include "orders/order_pick_row.h"
#include "orders/order_reversal_window.h"
#include "orders/order_states.h"
#include "outside/zunel/globals.h"
#include "platform/ui/message.h"

namespace kerv::orders {
namespace {

class WinRevCIG : public OrderReversalWindow {
 public:
  WinRevCIG() : OrderReversalWindow("Kerv:WinRevCIG", "Reversar Autorizaciones") {
    ui::Window& w = window();
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Comprobantes", "?SHEET1");
    DeclareList1().inside("?TAB1");
    DeclareRunSide("Comprobantes para Reversar");
  }

 protected:
  // Live orders of the class with authorized lines, none of them posted, paid or in a global
  // order, and no issued movement: what the reversal can take back whole.
  void LoadList1() override {
    core::SqlStatement q("SELECT ");
    q.sql(kOrderPickColumns);
    // The left joins keep an order in the list even when its third party or payment form has no
    // record.
    q.sql(
        " FROM CIG INNER JOIN CIGD ON CIG.CNSCIG = CIGD.CNSCIG LEFT JOIN PRO ON PRO.IDTERCERO = "
        "CIG.IDTERCERO LEFT JOIN FPF ON FPF.FORMAPAGO = CIGD.FORMAPAGO WHERE CIG.COMPANIA = ");
    q.value(GLO::CIAUSR.view());
    q.sql(" AND ").sql("CIG.CLASE = ").value(GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIG.ESTADO = ").value("");
    q.sql(" AND ").sql("CIGD.MCPCNS = ").value("");
    q.sql(" AND ").sql("CIGD.ESTADO = ").value(kLineAuthorized);
    q.sql(" AND ").sql("CIG.ORIGEN  = ").value(kCommitmentOrigin);
    // The conditions above look at one line; this one looks at all lines of the order. An order
    // with one authorized and one paid line passes the first test through its authorized line and
    // is dropped here.
    q.sql(" AND NOT EXISTS (SELECT 1 FROM CIGD X WHERE X.CNSCIG = CIG.CNSCIG AND (X.MCPCNS <> ");
    q.value("").sql(" OR X.CNSCIGT <> ").value("").sql(" OR X.ESTADO = ").value(kLinePaid);
    // A bank movement points to its source by table name and key. Both are compared, as the key
    // alone does not tell which table it belongs to.
    q.sql(")) AND NOT EXISTS (SELECT 1 FROM MBC WHERE MBC.TABLA = ").value(kOrderLinesTable);
    q.sql(" AND MBC.TABLACNS = CIG.CNSCIG AND MBC.ESTADO <> ").value("").sql(")");
    q.sql(" GROUP BY ").sql(kOrderPickColumns).sql(" ORDER BY ").sql(kOrderPickOrder);
    LoadRows(q, "");
  }

  void SortList1() override { LIST1.sort(&OrderPickRow::IDTERCERO); }

  bool ConfirmRun() override {
    return ui::message("Desea Reversar los Comprobantes ?", "Reversar Autorizaciones", ui::Warning,
                       ui::Yes | ui::No, ui::No) == ui::Yes;
  }

  // What another user changed meanwhile is refused and logged; the rest is reversed.
  void RunChosen(const std::vector<std::string>& keys) override {
    core::ResetProcessLog();
    std::uint8_t flag = 0;
    for (const std::string& key : keys) {
      const AuthorizationReversal reversal = ReverseOrderAuthorization(key);
      // A busy result leaves the remaining keys untried, but the log is still shown for those
      // already handled.
      if (reversal.busy) break;
      if (!reversal.reversed) core::writeProcessLog(reversal.failure, flag);
    }
    core::ShowProcessLog();
  }
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINREVCIG() { kerv::core::runProcedure<kerv::orders::WinRevCIG>(); }

KERV_EXPORT(KERV_WINREVCIG, "Kerv:WinRevCIG", "Reversar Autorizaciones", 3,
            [] { KERV_WINREVCIG(); })
