/*
 * Lists pending orders for one payment form and bank, and has the marked ones authorized as a
 * single global order for a beneficiary. The list stays empty until both form and bank are filled;
 * one query then loads it, and Refresh renews the marked count and total. A run needs a
 * beneficiary and a confirmed question. The keys of the marked rows then travel in one request,
 * and the list is loaded again whatever the outcome.
 */
#include "orders/win_gent_glo_cig.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "core/tagged_list.h"
#include "orders/beneficiary_pick_window.h"
#include "orders/global_authorization.h"
#include "orders/global_pick_window.h"
#include "orders/order_settings.h"
#include "orders/order_states.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

constexpr const char* kKey = "Kerv:WinGentGloCIG";
constexpr const char* kTitle = "Autorización Global de Ordenes";
constexpr const char* kCommitmentsButton = "?BUTTON8";
constexpr const char* kBeneficiary = "?LOC:TERCEROFCT";
constexpr const char* kBank = "?LOC:BANCO";
constexpr const char* kKind = "?LOC:TIPO_PAGO";

// The window's fields (see BeneficiaryPickLocals).
struct GloLocals {
  struct Locals : BeneficiaryPickLocals {
    CText<21> TERCEROFCT;
  } LOC;
};

// GloLocals has to stay the first base. Bases are built in the order they are listed, and the
// constructor of BeneficiaryPickWindow receives pointers to fields of LOC, which must exist by
// then. A plain member of this class would be built too late.
class WinGentGloCIG : private GloLocals, public BeneficiaryPickWindow<GlobalPickEntries> {
 public:
  WinGentGloCIG()
      : BeneficiaryPickWindow(
            globalPickListOptions(), kKey, kTitle,
            {kBeneficiary, kCommitmentsButton, {}, &LOC.TERCEROFCT, &LOC.TIPO_PAGO, &LOC.BANCO},
            "?CALLLOOKUP", "?CALLLOOKUP:2") {
    declareWindow();
  }

 protected:
  void LoadWindow() override {
    BeneficiaryPickWindow::LoadWindow();
    // The field and the control are set together so that "C" and the first choice, "Cheque", agree
    // when the window opens. Only the counts are refreshed at the end of loading; the rows come
    // once a bank has been found.
    LOC.TIPO_PAGO = "C";
    window().control(kKind).select(1);
    ApplyClassChoice();
    roundToUnits_ = core::readNumber(RoundCIG) == 1;
    Refresh();
  }

 private:
  void declareWindow() {
    ui::Window& w = window();
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").prompt("Ordenes de :");
    w.entry(kBeneficiary, LOC.TERCEROFCT, "@s20").prompt("Beneficiario :").secure();
    w.button("?CALLLOOKUP:2", "...").secure();
    w.string("?PRO:RAZONSOCIAL", zunel::PRO.RAZONSOCIAL, "@s40");
    w.choice(kKind, LOC.TIPO_PAGO, "Cheque|Transferencia|Otro|MasterCard|Inversiones")
        .prompt("Forma de Pago :")
        .secure();
    w.entry(kBank, LOC.BANCO, "@s10").prompt("Banco :").secure();
    w.button("?CALLLOOKUP", "...").secure();
    w.string("?BCO:DESCRIPCION", zunel::BCO.DESCRIPCION, "@s30");
    DeclareLocatorTabs(LOC, "?TAB3");
    DeclareList();
    w.string("?LOC:TOTAL1", LOC.TOTAL1, "@n-18.2").prompt("Total :");
    w.string("?LOC:REG_QCIG1", LOC.REG_QCIG1, "@n-10").prompt("Nro de Ordenes :");
    DeclareCommitmentsButton();
    DeclareMarkButtons();
    w.button("?OKBUTTON", "Autorizar").secure();
    w.button("?CLOSE", "Salir").secure();
  }

  // The typed text is copied into LOC.BANCO before the bank is looked up. When the bank is not
  // found, the rows already listed stay.
  void CheckBank() override {
    window().update(kBank);
    if (BankFound()) LoadList();
  }

  core::SqlStatement listStatement() const {
    // The base statement brings the class, and the conditions here narrow it to live commitment
    // orders with pending lines. Grouped comes last because in SQL the grouping must follow the
    // complete WHERE clause.
    core::SqlStatement q = ListStatement(GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIG.ESTADO = ").value(kOrderLive);
    q.sql(" AND ").sql("CIGD.MCPCNS = ").value("");
    q.sql(" AND ").sql("CIGD.ESTADO = ").value(kLinePending);
    q.sql(" AND ").sql("CIGD.TABLA = ").value("");
    q.sql(" AND ").sql("CIG.ORIGEN = ").value(kCommitmentOrigin);
    q.sql(" AND ").sql("CIGD.TABLACNS = ").value("");
    Grouped(q);
    return q;
  }

  void LoadList() override {
    // Rows are cleared before the test, so blanking the form or the bank empties the list instead
    // of leaving the rows of the earlier choice.
    ClearRows();
    if (clip(LOC.TIPO_PAGO.view()).empty() || clip(LOC.BANCO.view()).empty()) {
      Refresh();
      return;
    }
    const core::SqlStatement q = listStatement();
    // A failed query shows its error and still goes on to sorting and Refresh, so the count and
    // total match the emptied list.
    if (core::send(zunel::WQBS, q) != 0) {
      ui::message("FILTRO " + data::lastError().driverMessage, "", ui::Icon::None, ui::OK);
    } else {
      LoadRows(q);
    }
    SortByTab();
    Refresh();
  }

  // Rows, as the user marked them; the global order itself counts each order once.
  void Refresh() override {
    // The call returns the number of marked rows and puts the sum of their values in TOTAL1:
    // marked rows of 100 and 250 give 2 and 350.
    LOC.REG_QCIG1 = SumMarked(&GlobalPickRow::VALOR, LOC.TOTAL1);
    core::enableWhileRows(window(), {kCommitmentsButton}, LIST.records());
    window().display();
  }

  // Without a beneficiary the run is not called at all, and the focus goes to the field that has
  // to be filled.
  void StartRun(const std::function<void()>& run) override {
    if (clip(LOC.TERCEROFCT.view()).empty()) {
      ui::message("Debe Indicar el Beneficiario", "Revise", ui::Icon::Information, ui::OK);
      window().setFocus(kBeneficiary);
      return;
    }
    run();
  }

  bool ConfirmRun() override {
    return ui::message("Desea Autorizar las Ordenes ?", "Autorización de Ordenes", ui::Warning,
                       ui::Yes | ui::No, ui::No) == ui::Yes;
  }

  void HandOver(const GlobalPickRow& row, GlobalPickEntry& entry) override {
    entry.CNSCIG = row.CNSCIG.clip();
  }

  // The whole selection goes into one call with one outcome. A refusal shows its reason, while a
  // busy result gives no message here. Either way the response is completed and the list is
  // reloaded, so it shows what is still pending.
  AfterRun RunHanded(GlobalPickEntries& orders) override {
    plimo::GlobalOrderRequest request;
    request.beneficiary = LOC.TERCEROFCT.clip();
    request.orderClass = GLO::CLASE_NOM.clip();
    request.roundToUnits = roundToUnits_;
    request.bank = LOC.BANCO.clip();
    request.kind = LOC.TIPO_PAGO.clip();
    for (const GlobalPickEntry& order : orders) request.orders.push_back(order.CNSCIG.clip());
    const GlobalAuthorization done = AuthorizeGlobally(request);
    if (!done.committed && !done.busy) {
      ui::message(done.order.failure, "", ui::Icon::None, ui::OK);
    }
    GLOBALRESPONSE = ui::RequestCompleted;
    return AfterRun::Reload;
  }

  bool roundToUnits_ = false;
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINGENTGLOCIG() { kerv::core::runProcedure<kerv::orders::WinGentGloCIG>(); }

KERV_EXPORT(KERV_WINGENTGLOCIG, "Kerv:WinGentGloCIG", "Autorización Global de Ordenes", 3,
            [] { KERV_WINGENTGLOCIG(); })
