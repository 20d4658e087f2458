/*
 * Lists the generated global orders of the company and class that have authorized lines, and
 * reverses those the user marks. Loading the window settles the class choice, empties the shared
 * order queue and fills the list; the marked count and total are renewed after each accepted
 * event. After the confirmation the keys of the marked rows are reversed one by one. Refusals go
 * to the process log, which is shown before the list is loaded again.
 */
#include "orders/win_glo_cig_r.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "orders/global_pick_window.h"
#include "orders/global_reversal.h"
#include "orders/order_states.h"
#include "orders/slc_fct_cigd.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

constexpr const char* kKey = "Kerv:WinGloCIGr";
constexpr const char* kTitle = "Reversión Global de Ordenes";
constexpr const char* kCommitmentsButton = "?BUTTON8";

// The same text serves SELECT and GROUP BY, because SQL wants each plain selected column grouped;
// a column added here reaches both. Lines of one global order with the same payment form and bank
// account collapse into one row, while lines on two accounts give two rows.
constexpr const char* kColumns =
    "CIGT.CNSCIGT,CIGT.IDTERCERO,CIGT.N_ORDEN,CIGT.VALOR,CIGT.FECHA,CIGD.FORMAPAGO,CIGD.BANCO,"
    "CIGD.SUCURSAL,CIGD.CTA_BCO,FPF.DESCRIPCION,PRO.RAZONSOCIAL,FPF.FMTCBTE,FPF.FMTCHQ";

class WinGloCIGr : public GlobalPickWindow {
 public:
  // The controls are bound to fields of LOC, so they are declared in the constructor body, when
  // the members are already built.
  WinGloCIGr() : GlobalPickWindow(globalPickListOptions(), kKey, kTitle) { declareWindow(); }

 protected:
  void LoadWindow() override {
    ui::Control& choice = window().control("?GLO:CLASE");
    // The choice is closed first and opened again only when no class name is set, in which case it
    // starts at "P". Position 2 is collection, and every other value selects position 1.
    choice.disable();
    if (clip(GLO::CLASE_NOM.view()).empty()) {
      GLO::CLASE = "P";
      choice.enable();
    }
    choice.select(upper(clip(GLO::CLASE.view())) == "C" ? 2 : 1);
    { zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{}); }
    LoadList();
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = MarkedListWindow::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == ui::nameKey(kCommitmentsButton)) {
      Update();
      ShowOrderCommitments(selectedKey());
    }
    // The marks may have been changed by the base call above, so the count and total are renewed
    // for every accepted control and not for the mark buttons alone.
    Refresh();
    return level;
  }

 private:
  void declareWindow() {
    ui::Window& w = window();
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").prompt("Ordenes de :");
    DeclareList();
    w.sheet("?CURRENTTAB");
    DeclareLocatorTab(core::thirdPartyTab("?TAB1", 20), LOC.IDTERCERO, &GlobalPickRow::IDTERCERO);
    DeclareLocatorTab(core::companyNameTab("?TAB3", "@s50", 50, "Por Razon Social "),
                      LOC.RAZONSOCIAL, &GlobalPickRow::RAZONSOCIAL);
    w.string("?LOC:TOTAL1", LOC.TOTAL1, "@n-18.2").prompt("Total :");
    w.string("?LOC:REG_QCIG1", LOC.REG_QCIG1, "@n-10").prompt("Nro de Ordenes :");
    w.button(kCommitmentsButton, "Consultar Facturas").secure();
    DeclareMarkButtons();
    w.button("?OKBUTTON", "Reversar").secure();
    w.button("?CLOSE", "Salir").secure();
  }

  core::SqlStatement listStatement() const {
    // The joins are inner ones: a global order without a matching payment form or third party is
    // not listed. The line conditions are tested line by line, so one authorized line that passes
    // is enough to bring its global order into the list.
    core::SqlStatement q("SELECT ");
    q.sql(kColumns).sql(
        " FROM CIGT,CIGD,FPF,PRO WHERE CIGT.CNSCIGT = CIGD.CNSCIGT AND CIGD.FORMAPAGO = "
        "FPF.FORMAPAGO AND CIGT.IDTERCERO = PRO.IDTERCERO AND CIGT.COMPANIA = ");
    q.value(GLO::CIAUSR.view());
    q.sql(" AND ").sql("CIGT.CLASE = ").value(GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIGT.ESTADO = ").value(kGlobalGenerated);
    q.sql(" AND ").sql("CIGD.MCPCNS = ").value(" ");
    q.sql(" AND ").sql("CIGT.ORIGEN = ").value(kCommitmentOrigin);
    q.sql(" AND ").sql("CIGD.ESTADO = ").value(kLineAuthorized);
    q.sql(" GROUP BY ").sql(kColumns);
    q.sql(
        " ORDER BY CIGT.IDTERCERO,CIGT.CNSCIGT,CIGT.N_ORDEN,CIGT.VALOR,CIGT.FECHA,CIGD.FORMAPAGO,"
        "CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO");
    return q;
  }

  void LoadList() override {
    // Clearing comes before the query, so a failed one leaves an empty list and not the rows of
    // the previous load.
    ClearRows();
    const core::SqlStatement q = listStatement();
    if (core::send(zunel::WQBS, q) != 0) {
      ui::message(data::lastError().driverMessage, "", ui::Icon::None, ui::OK);
    } else {
      LoadRows(q);
    }
    SortByTab();
    Refresh();
  }

  // The commitments button works on the selected row and is therefore enabled only while the list
  // has rows.
  void Refresh() {
    LOC.REG_QCIG1 = SumMarked(&GlobalPickRow::VALOR, LOC.TOTAL1);
    core::enableWhileRows(window(), {kCommitmentsButton}, LIST.records());
    window().display();
  }

  bool ConfirmRun() override {
    return ui::message("Desea Reversar las Ordenes ?", "Reversión de Ordenes", ui::Warning,
                       ui::Yes | ui::No, ui::No) == ui::Yes;
  }

  void HandOver(const GlobalPickRow& row, GlobalPickEntry& entry) override {
    entry.CNSCIG = row.CNSCIG.clip();
  }

  // One unit per global order, each marked global order once; what is refused is logged.
  AfterRun RunHanded(GlobalPickEntries& entries) override {
    core::ResetProcessLog();
    // One flag serves the whole run and is passed to each log entry, so it must stay outside the
    // loop.
    std::uint8_t flag = 0;
    for (const GlobalPickEntry& entry : entries) {
      const GlobalReversal reversal = ReverseGlobalOrder(entry.CNSCIG.clip());
      // A busy result ends the loop, while a refusal is logged and the next entry follows. With
      // four orders, the second refused and the third busy, the first is reversed, the second is
      // logged and the fourth is not tried.
      if (reversal.busy) break;
      if (!reversal.reversed) core::writeProcessLog(reversal.failure, flag);
    }
    core::ShowProcessLog();
    // The response is completed even when some orders were refused; the log tells which.
    GLOBALRESPONSE = ui::RequestCompleted;
    return AfterRun::Reload;
  }

  struct Locals {
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
    double TOTAL1 = 0;
    std::int32_t REG_QCIG1 = 0;
  } LOC;
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINGLOCIGR() { kerv::core::runProcedure<kerv::orders::WinGloCIGr>(); }

KERV_EXPORT(KERV_WINGLOCIGR, "Kerv:WinGloCIGr", "Reversión Global de Ordenes", 3,
            [] { KERV_WINGLOCIGR(); })
