/*
 * Lists one beneficiary's open orders for a payment kind and bank, and hands the marked ones over
 * to be grouped into a global order. LoadList fills the list and drops rows worth next to nothing,
 * then Refresh brings the total, the count and the button into line. A run passes StartRun, which
 * stops an empty list, and ConfirmRun, which asks the user; HandOver then fills the entries and
 * RunHanded has them grouped.
 */
#include "payments/win_gent_cigpt.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "orders/beneficiary_pick_window.h"
#include "orders/global_pick_row.h"
#include "orders/order_states.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "payments/payment_lists.h"
#include "payments/third_party_grouping.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::payments {
namespace {

using orders::GlobalPickRow;

constexpr const char* kKey = "Kerv:WinGentCIGpT";
constexpr const char* kTitle = "Generación de Pagos por Tercero";
constexpr const char* kCaption = "Generación de Pagos";
constexpr const char* kCommitmentsButton = "?Button8";
constexpr const char* kBeneficiary = "?LOC:BENEFICIARIO";
constexpr const char* kBank = "?LOC:BANCO";
constexpr const char* kRunButton = "?OkButton";

using SelectedOrders = Queue<GLO::QGCIG_Record>;

// The window's fields (see BeneficiaryPickLocals).
struct GentLocals {
  struct Locals : orders::BeneficiaryPickLocals {
    CText<21> BENEFICIARIO;
  } LOC;
};

// Bases are built in the order written, so GentLocals must stay first: the BeneficiaryPickWindow
// constructor is given the addresses of fields in LOC.
class WinGentCIGpT : private GentLocals, public orders::BeneficiaryPickWindow<SelectedOrders> {
 public:
  WinGentCIGpT()
      : BeneficiaryPickWindow(
            listOptions(), kKey, kTitle,
            {kBeneficiary, kCommitmentsButton, "Marque la Orden que Desea Consultar Facturas",
             &LOC.BENEFICIARIO, &LOC.TIPO_PAGO, &LOC.BANCO},
            "?CallLookup", "?CallLookup:2") {
    declareWindow();
  }

 protected:
  void LoadWindow() override {
    BeneficiaryPickWindow::LoadWindow();
    ApplyClassChoice();
    Refresh();
  }

 private:
  static Options listOptions() {
    Options o;
    o.sheet = "?CURRENTTAB";
    o.clearButton = "";
    o.invertButton = "";
    o.exportButton = "";
    o.runButton = kRunButton;
    o.texts.noneMarked = "Debe Marcar Ordenes para Generar Pagos";
    o.texts.refusalCaption = kCaption;
    o.texts.refusalFocus = kRunButton;
    o.handedKey = core::keyField(&GLO::QGCIG_Record::CNSCIG);
    return o;
  }

  void declareWindow() {
    ui::Window& w = window();
    w.entry(kBeneficiary, LOC.BENEFICIARIO, "@s20").prompt("Beneficiario :").secure();
    w.button("?CallLookup:2", "...").secure();
    DeclareList();
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").prompt("Ordenes de :");
    w.choice("?LOC:TIPO_PAGO", LOC.TIPO_PAGO, "Transferencia|Cheque|Otro|MasterCard|Inversiones")
        .prompt("Forma de Pago :");
    w.button("?CallLookup", "...").secure();
    w.entry(kBank, LOC.BANCO, "@s10").prompt("Banco :").secure();
    w.string("?BCO:DESCRIPCION", zunel::BCO.DESCRIPCION, "@s30");
    DeclareLocatorTabs(LOC, "?TAB2");
    w.string("?LOC:TOTAL1", LOC.TOTAL1, "@n-18.2").prompt("Total :");
    w.string("?LOC:REG_QCIG1", LOC.REG_QCIG1, "@n-10").prompt("Nro Comprobantes :");
    DeclareCommitmentsButton("Consultar.ico");
    w.button(kRunButton, "Generar Pagos", "genrec.ico").secure();
    w.button("?Close", "Salir", "Exits.ico").secure();
  }

  // The list of the code as typed; a code that has no row then opens the lookup.
  void CheckBank() override {
    // Just the bank entry is taken from the screen here, so that LoadList sees the new code.
    window().update(kBank);
    LoadList();
    BankFound();
  }

  core::SqlStatement listStatement() const {
    core::SqlStatement q = ListStatement(listedOrderClass());
    q.sql(" AND ").sql("CIG.IDTERCERO = ").value(LOC.BENEFICIARIO.view());
    q.sql(" AND ").sql("CIG.CNSCIGT = ").value(" ");
    q.sql(" AND ").sql("CIG.ESTADO = ").value(orders::kOrderLive);
    q.sql(" AND ").sql("CIGD.MCPCNS = ").value(" ");
    q.sql(" AND ").sql("CIG.ORIGEN  = ").value(orders::kCommitmentOrigin);
    q.sql(" AND ").sql("CIGD.ESTADO = ").value(orders::kLineAuthorized);
    Grouped(q);
    return q;
  }

  // Rows only when kind, bank and beneficiary are given; an order worth less than half a unit
  // is not listed.
  void LoadList() override {
    // The rows already shown stay when one of the three is blank, as nothing is cleared yet.
    if (clip(LOC.TIPO_PAGO.view()).empty() || clip(LOC.BANCO.view()).empty() ||
        clip(LOC.BENEFICIARIO.view()).empty())
      return;
    ClearRows();
    LoadRows(listStatement());
    // Deleting moves the later rows up one place, so the walk goes from the end; forwards, the row
    // after a deleted one would be skipped.
    for (std::size_t i = LIST.records(); i >= 1; --i) {
      // std::round takes 0.49 to 0 and 0.5 to 1, so 0.49 is dropped and 0.5 stays; negative values
      // are dropped too.
      if (LIST.get(i) == 0 && std::round(LIST.VALOR) <= 0) LIST.del();
    }
    // Counted after the deletions, so that it matches the rows left.
    rowCount_ = static_cast<std::int32_t>(LIST.records());
    Reset(true);
    Refresh();
  }

  // The total covers the marked rows while the count covers the whole list, so marking a row
  // changes the first and not the second.
  void Refresh() override {
    SumMarked(&GlobalPickRow::VALOR, LOC.TOTAL1);
    LOC.REG_QCIG1 = static_cast<std::int32_t>(LIST.records());
    core::enableWhileRows(window(), {kCommitmentsButton}, LIST.records());
    window().display();
  }

  // Stops a run on an empty list with its own message; a list with rows but no marks goes on to
  // the base, which refuses it with the noneMarked text.
  void StartRun(const std::function<void()>& run) override {
    if (LIST.records() == 0) {
      ui::message("No Existen Ordenes para Generar Pagos", kCaption, ui::Icon::Information, ui::OK);
      window().setFocus(kRunButton);
      return;
    }
    run();
  }

  bool ConfirmRun() override {
    double total = 0;
    if (SumMarked(&GlobalPickRow::VALOR, total) == 0) return true;  // refused by the base
    // No is the default button, and an answer other than Yes ends the run here.
    return ui::message("Desea Generar los Pagos ?", kCaption, ui::Warning, ui::Yes | ui::No,
                       ui::No) == ui::Yes;
  }

  // GroupOrdersByThirdParty gets the entries and not the rows, so what the grouping needs from a
  // row must be copied here.
  void HandOver(const GlobalPickRow& row, GLO::QGCIG_Record& entry) override {
    entry.CNSCIG = row.CNSCIG.clip();
    entry.IDTERCERO = row.IDTERCERO.clip();
    entry.VALOR = row.VALOR;
    entry.ESTADO = "T";
  }

  AfterRun RunHanded(SelectedOrders& entries) override {
    GroupOrdersByThirdParty(entries);
    GLOBALRESPONSE = ui::RequestCompleted;
    // Reloaded whatever the outcome, because the list takes orders with a blank CNSCIGT and
    // grouped ones may no longer qualify.
    return AfterRun::Reload;
  }
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINGENTCIGPT() { kerv::core::runProcedure<kerv::payments::WinGentCIGpT>(); }

KERV_EXPORT(KERV_WINGENTCIGPT, "Kerv:WinGentCIGpT", "Generación de Pagos por Tercero", 6,
            [] { KERV_WINGENTCIGPT(); })
