/*
 * Lists the current company's orders that can be reversed whole, lets the user pick some and
 * undoes them one after another. The query is rebuilt on each load, and the locator tabs search
 * the loaded rows by third party or company name. The chosen keys then go to the reversal library
 * or to the local reversal, depending on GLO::TP_APLICACION. The window flow itself, including
 * when the hooks below are called, belongs to the base class.
 */
#include "orders/win_tag_cig_r.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/locator_tabs.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "orders/library_order_reversal.h"
#include "orders/order_pick_row.h"
#include "orders/order_release.h"
#include "orders/order_reversal_window.h"
#include "orders/order_states.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::orders {
namespace {

using namespace zunel;

constexpr const char* kSheet = "?CURRENTTAB";
inline constexpr core::SystemVariable SysMenu{"SYS:MENU", "Menu", core::kTextVariable, "0"};

class WinTagCIGr : public OrderReversalWindow {
 public:
  WinTagCIGr() : OrderReversalWindow("Kerv:WinTagCIGr", "Reversión de Ordenes") {
    ui::Window& w = window();
    DeclareList1();
    w.sheet(kSheet);
    tabs_.declare(core::thirdPartyTab("?TAB1"), LOC.IDTERCERO, &OrderPickRow::IDTERCERO);
    tabs_.declare(core::companyNameTab("?TAB3", "@s50"), LOC.RAZONSOCIAL,
                  &OrderPickRow::RAZONSOCIAL);
    addPart(tabs_);
    DeclareRunSide("Ordenes para Reversar");
  }

 protected:
  void LoadWindow() override {
    OrderReversalWindow::LoadWindow();
    // Only the first character is kept, and an empty value stays empty because substr(0, 1)
    // accepts an empty string. The library reversal receives it later.
    menu_ = clip(core::readText(SysMenu)).substr(0, 1);
  }

  // Live orders with a pending line, and none beyond pending: what a reversal takes back whole.
  void LoadList1() override {
    core::SqlStatement q("SELECT ");
    q.sql(kOrderPickColumns);
    // These are inner joins, so an order whose third party has no PRO row, or whose lines have no
    // matching FPF payment form, is not listed.
    q.sql(
        " FROM CIG,CIGD,FPF,PRO WHERE CIG.CNSCIG = CIGD.CNSCIG AND CIG.IDTERCERO = PRO.IDTERCERO "
        "AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND CIG.COMPANIA = ");
    q.value(GLO::CIAUSR.view());
    q.sql(" AND ").sql("CIG.CLASE = ").value(GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIG.ESTADO = ").value(" ");
    q.sql(" AND ").sql("CIGD.MCPCNS = ").value(" ");
    q.sql(" AND ").sql("CIGD.ESTADO = ").value(" ");
    q.sql(" AND ").sql("CIGD.TABLA  = ").value(" ");
    q.sql(" AND ").sql("CIG.ORIGEN  = ").value(kCommitmentOrigin);
    q.sql(" AND ").sql("CIGD.TABLACNS = ").value(" ");
    // The conditions above need just one pending line, while this one looks at every line of the
    // order. With three lines, one of them holding an MCPCNS, the other two still match above and
    // only this test drops the order.
    q.sql(" AND NOT EXISTS (SELECT 1 FROM CIGD X WHERE X.CNSCIG = CIG.CNSCIG AND (X.ESTADO <> ");
    q.value("").sql(" OR X.MCPCNS <> ").value("").sql(" OR X.TABLA <> ").value("");
    q.sql(" OR X.TABLACNS <> ").value("").sql(" OR X.CNSCIGT <> ").value("").sql("))");
    // The join gives one row per matching line, and grouping by the selected columns folds an
    // order's lines into a single row.
    q.sql(" GROUP BY ").sql(kOrderPickColumns).sql(" ").sql(" ORDER BY ").sql(kOrderPickOrder);
    LoadRows(q, "Filtrado ");
  }

  void SortList1() override { LIST1.sort(&OrderPickRow::IDTERCERO); }

  bool ConfirmRun() override {
    return ui::message("Desea Reversar las Ordenes ?", "Reversión de Ordenes", ui::Warning,
                       ui::Yes | ui::No, ui::No) == ui::Yes;
  }

  void RunChosen(const std::vector<std::string>& keys) override {
    // The library takes the whole key list at once and gets ProcessPending as a callback, whereas
    // the local path below loops over the keys here.
    if (clip(GLO::TP_APLICACION.view()) == "1") {
      ReverseOrdersThroughLibrary(keys, menu_, [this] { ProcessPending(); });
      return;
    }
    for (const std::string& key : keys) {
      const LocalReversal reversal = ReverseOrderLocally(key);
      for (const std::string& notice : reversal.notices) ui::message(notice, "", ui::Icon::None);
      // A busy result ends the run before the remaining keys are tried, and its failure text is
      // not shown. Any other failure is shown and the next order is still attempted.
      if (reversal.busy) break;
      if (!reversal.reversed) ui::message(reversal.failure, "", ui::Icon::None);
    }
  }

 private:
  struct Locals {
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
  } LOC;
  std::string menu_;
  core::LocatorTabs<OrderPickRow> tabs_{*this, LIST1, "?LIST1", kSheet};
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGCIGR() { kerv::core::runProcedure<kerv::orders::WinTagCIGr>(); }

KERV_EXPORT(KERV_WINTAGCIGR, "Kerv:WinTagCIGr", "Reversión de Ordenes", 3,
            [] { KERV_WINTAGCIGR(); })
