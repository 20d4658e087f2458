/*
 * Lists income orders of a date range and passes the marked ones to ReprintByOrderType.
 * LoadIncomeOrders checks the dates, clears the rows, loads the automatic orders through the
 * base's loader and then adds the manual ones itself, so both kinds share one list. The count, the
 * sort and the redraw come after both loads. Both statements take the class and company from
 * globals, which must be set before a list is loaded.
 */
#include "payments/win_reimp_cigc.h"

#include "core/exports.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "payments/reprint_by_order_type.h"
#include "payments/reprint_window.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::payments {
namespace {

using namespace zunel;

constexpr const char* kKey = "Kerv:WinReImpCIGc";

class WinReImpCIGc : public ReprintWindow {
 public:
  WinReImpCIGc() : ReprintWindow(kKey, "ReImpresion de Ordenes de Ingreso") {
    ui::Window& w = window();
    DeclareCommonControls();
    w.button("?Filtrar", "Filtrar", "contratos3.ico").secure();
    DeclareMarkAndPrintButtons();
  }

 protected:
  ui::Level TakeAccepted() override {
    const ui::Level level = ReprintWindow::TakeAccepted();
    if (isAccepted("?Filtrar")) {
      // Update takes the typed dates from the screen before the list is asked for.
      Update();
      LoadIncomeOrders();
    }
    return level;
  }

  void LoadList() override { LoadIncomeOrders(); }

  AfterRun RunHanded(ReprintQueue& orders) override {
    ReprintByOrderType(orders);
    GLOBALRESPONSE = ui::RequestCompleted;
    // A reprint leaves the listed orders as they are, so the rows need no reload.
    return AfterRun::KeepRows;
  }

 private:
  // Refuses a missing or inverted range with its message, the field selected.
  bool DatesGiven() {
    const auto refuse = [this](const char* text, const char* field) {
      ui::message(text, "Revise", ui::Icon::Information, ui::OK);
      window().setFocus(field);
      return false;
    };
    // Blank dates are refused before the two are compared; equal dates pass and give a range of
    // one day.
    if (LOC.F_D <= 0) return refuse("Digite la Fecha Inicial", "?LOC:F_D");
    if (LOC.F_H <= 0) return refuse("Digite la Fecha Final", "?LOC:F_H");
    if (LOC.F_D > LOC.F_H) return refuse("Digite la Fecha Inicial es Mayor a la Final", "?LOC:F_D");
    return true;
  }

  void LoadIncomeOrders() {
    // Refused dates leave the former list in place.
    if (!DatesGiven()) return;
    ClearRows();
    LoadRows(AutomaticOrders(), [](ReprintRow& r) {
      PRO.clear();
      PRO.IDTERCERO = r.IDTERCERO.clip();
      // A failed read clears PRO, so the row gets an empty name and not that of another party.
      if (PRO.get(PRO.PROLLAVE) != 0) PRO.clear();
      r.RAZONSOCIAL = PRO.RAZONSOCIAL.view();
    });
    LoadManualOrders();
    rowCount_ = static_cast<std::int32_t>(LIST.records());
    SortByTab();
    Reset(true);
  }

  void DateBounds(core::SqlStatement& q) const {
    // With year, month and day joined in this order, comparing the texts compares the dates; both
    // ends belong to the range.
    const std::string date = "CIG.ANO || CIG.MES || CIG.DIA";
    q.sql(" AND ").sql(date + " <= ").value(dateText(LOC.F_H));
    q.sql(" AND ").sql(date + " >= ").value(dateText(LOC.F_D));
  }

  core::SqlStatement AutomaticOrders() const {
    // The same columns without the empty one, for grouping and sorting. An order with three lines
    // of one form, two on one account and one on another, gives two rows.
    constexpr const char* kColumns =
        "CIG.CNSCIG,CIG.IDTERCERO,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,CIGD.FORMAPAGO,CIGD.BANCO,"
        "CIGD.SUCURSAL,CIGD.CTA_BCO,FPF.DESCRIPCION,FPF.FMTCBTE,FPF.FMTCHQ";
    core::SqlStatement q("SELECT ");
    // An empty eleventh column keeps the row's source columns; the name comes from PRO.
    q.sql(
         "CIG.CNSCIG,CIG.IDTERCERO,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,CIGD.FORMAPAGO,CIGD.BANCO,"
         "CIGD.SUCURSAL,CIGD.CTA_BCO,FPF.DESCRIPCION,'',FPF.FMTCBTE,FPF.FMTCHQ")
        .sql(
            " FROM CIG,CIGD,FPF WHERE CIG.CNSCIG = CIGD.CNSCIG AND CIGD.FORMAPAGO = "
            "FPF.FORMAPAGO AND CIG.COMPANIA = ")
        .value(GLO::CIAUSR.view());
    q.sql(" AND ").sql("CIG.CLASE = ").value(GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIG.ESTADO = ").value(" ");
    q.sql(" AND ").sql("CIG.ORIGEN  = ").value("CF");
    q.sql(" AND ").sql("CIGD.ESTADO = ").value("1");
    q.sql(" AND ").sql("CIG.IND_MANUAL <> ").value("1");
    DateBounds(q);
    q.sql(" GROUP BY ").sql(kColumns);
    q.sql(" ORDER BY ").sql(kColumns);
    return q;
  }

  // Manual orders printed and posted: the order type stands in the payment-form column and its
  // format library in both format columns.
  void LoadManualOrders() {
    constexpr const char* kColumns =
        "CIG.CNSCIG,CIG.IDTERCERO,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,TDR.TIPO,TDR.DESCRIPCION,"
        "TDR.FMTO_CIG,PRO.RAZONSOCIAL";
    // The party is joined here, so a manual order whose IDTERCERO is not in PRO is left out,
    // whereas an automatic one is listed without a name.
    core::SqlStatement q("SELECT ");
    q.sql(kColumns)
        .sql(
            " FROM CIG,CIGD,FPF,PRO,TDR WHERE CIG.CNSCIG = CIGD.CNSCIG AND CIGD.FORMAPAGO = "
            "FPF.FORMAPAGO AND CIG.IDTERCERO = PRO.IDTERCERO AND CIG.TIPO = TDR.TIPO AND "
            "TDR.CLASE = ")
        .value(GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIG.COMPANIA = ").value(GLO::CIAUSR.view());
    q.sql(" AND ").sql("CIG.CLASE = ").value(GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIG.ESTADO = ").value(" ");
    q.sql(" AND ").sql("CIG.EST_CONTAB = ").value("C");
    q.sql(" AND ").sql("CIG.ORIGEN  = ").value("CF");
    q.sql(" AND ").sql("CIG.IND_MANUAL = ").value("1");
    q.sql(" AND ").sql("CIG.IND_IMPRESO = ").value("1");
    q.sql(" AND ").sql("CIGD.ESTADO = ").value("1");
    q.sql(" AND ").sql("CIGD.MCPCNS <> ").value(" ");
    DateBounds(q);
    q.sql(" GROUP BY ").sql(kColumns);
    q.sql(" ORDER BY ").sql(kColumns);
    // When the statement fails, the automatic orders already loaded stay in the list.
    if (core::execute(WQBS, q, core::driverMessage()) != 0) return;
    while (WQBS.next() == 0) {
      ProcessPending();
      LIST.clear();
      LIST.load(WQBS.record());  // key, party, voucher, value and date; the rest below
      // C9 is the ninth of kColumns, RAZONSOCIAL; a change in that list shifts these numbers.
      LIST.RAZONSOCIAL = WQBS.C9.view();
      LIST.PAGO = WQBS.C6.view();
      LIST.DESCRIPCION = WQBS.C7.view();
      LIST.FMT_CBTE = WQBS.C8.view();
      LIST.FMT_CHEQUE = WQBS.C8.view();
      // In this statement places 7 to 9 hold description, format and name, where the automatic one
      // has bank, branch and account, so these fields are blanked.
      LIST.BANCO = "";
      LIST.SUCURSAL = "";
      LIST.CUENTA = "";
      core::addUnmarked(LIST);
    }
  }
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINREIMPCIGC(const std::string&) {
  kerv::core::runProcedure<kerv::payments::WinReImpCIGc>();
}

KERV_EXPORT_TEXT(KERV_WINREIMPCIGC, "Kerv:WinReImpCIGc", "ReImpresion de Ordenes de Ingreso", 6,
                 [](const std::string& text) { KERV_WINREIMPCIGC(text); })
