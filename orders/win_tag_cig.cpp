/*
 * Fills a list with the orders that can be authorized, totals the rows the user marks and
 * authorizes them. The order queue shared with other windows is emptied on opening and again on
 * closing. Each load clears, reads, drops rows without a whole value, sorts by the open tab and
 * recounts. A confirmed run hands over the marked rows, shows the process log and loads the list
 * again. Both exported procedures run the same class and differ only in the key given to its
 * constructor.
 */
#include "orders/win_tag_cig.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/marked_list_window.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/system_variables.h"
#include "orders/authorizable_orders.h"
#include "orders/commitments_button.h"
#include "orders/order_authorization.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

constexpr const char* kTitle = "Autorización de Ordenes";
constexpr const char* kCommitmentsButton = "?BUTTON8";

inline constexpr core::SystemVariable GenInConsg{
    "Kerv:GenInConsg", "Generar a Bancos Sin Indicador de Consignacion", core::kTextVariable, "N"};

class WinTagCIG
    : public core::MarkedListWindow<AuthorizationRow, AuthorizationQueue, core::Procedure> {
 public:
  // The commitments part is a member, so it is already built when the body declares its button and
  // registers it with the window.
  explicit WinTagCIG(const char* key) : MarkedListWindow(listOptions(), key, kTitle) {
    declareWindow();
    addPart(commitments_);
  }

 protected:
  void LoadWindow() override {
    {
      // Nothing of another run is left in the shared queue.
      zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{});
    }
    // Read once at opening and passed unchanged to every authorization run of this window.
    consignment_ = core::readText(GenInConsg);
    LoadList();
  }

  void CleanUp() override { zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{}); }

  ui::Level TakeAccepted() override {
    const ui::Level level = MarkedListWindow::TakeAccepted();
    // Counting follows the base call, which may change the marks; done earlier, it would show the
    // totals of the previous event.
    SumMarkedOrders();
    return level;
  }

 private:
  static Options listOptions() {
    Options o;
    o.sheet = "?CURRENTTAB";
    o.clearButton = "?BUTTON9";
    o.invertButton = "?BUTTON10";
    o.exportButton = "";
    // Handed entries are identified by the order key alone, so two marked rows of one order carry
    // the same key.
    o.handedKey = [](const AuthorizationEntry& e) { return e.CNSCIG.clip(); };
    return o;
  }

  void declareWindow() {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    DeclareLocatorTab(core::thirdPartyTab("?TAB1", 20), LOC.IDTERCERO, &AuthorizationRow::IDTERCERO,
                      &AuthorizationRow::IDTERCERO, &AuthorizationRow::RAZONSOCIAL,
                      &AuthorizationRow::N_ORDEN);
    w.string("?LOC:TOTAL1", LOC.TOTAL1, "@n-18.2").prompt("Total :").inside("?TAB1");
    DeclareLocatorTab(core::companyNameTab("?TAB3", "@s50", 20), LOC.RAZONSOCIAL,
                      &AuthorizationRow::RAZONSOCIAL, &AuthorizationRow::RAZONSOCIAL,
                      &AuthorizationRow::IDTERCERO, &AuthorizationRow::N_ORDEN);
    DeclareLocatorTab({"?TAB4", "Por Nro Orden", "?LOC:COMPROBANTE", "Nro Orden :", "@s20", 20},
                      LOC.COMPROBANTE, &AuthorizationRow::N_ORDEN, &AuthorizationRow::N_ORDEN,
                      &AuthorizationRow::IDTERCERO, &AuthorizationRow::RAZONSOCIAL);
    // The row of the party under the cursor stays selected.
    KeepSelectedOnSort(&AuthorizationRow::IDTERCERO, 20, KeptBlank::NotLocated);
    DeclareList();
    w.string("?LOC:REG_QCIG1", LOC.REG_QCIG1, "@S10").prompt("Nro Ordenes :");
    commitments_.declare();
    DeclareMarkButtons();
    w.button("?OKBUTTON", "Autorizar").secure();
    w.button("?CLOSE", "Salir").secure();
  }

  void LoadList() override {
    ClearRows();
    LoadRows(AuthorizableOrdersStatement());
    // An order whose value rounds to no whole unit is not listed.
    for (std::size_t i = LIST.records(); i >= 1; --i) {
      // The walk runs from the last row down because a deletion moves up only rows already tested.
      // With three rows and the second deleted, the old third has been seen before. The get makes
      // the row current for del. A value of 0.49 rounds to 0 and is dropped, while 0.50 rounds to
      // 1 and stays; negative values are dropped too.
      if (std::round(LIST.row(i).VALOR) <= 0 && LIST.get(i) == 0) LIST.del();
    }
    // Taken after the deletions, so that it matches the rows really listed.
    rowCount_ = static_cast<std::int32_t>(LIST.records());
    SortByTab();
    // The row is selected after sorting, so it is the first one in the order shown. An empty list
    // has no row to select.
    if (LIST.records() > 0) selectRow(1);
    SumMarkedOrders();
  }

  // Rows, not orders: an order marked on two rows counts twice.
  void SumMarkedOrders() {
    LOC.REG_QCIG1 = SumMarked(&AuthorizationRow::VALOR, LOC.TOTAL1);
    core::enableWhileRows(window(), {kCommitmentsButton}, LIST.records());
    window().display();
  }

  bool ConfirmRun() override {
    // A declined confirmation also loads the list again before the run is called off.
    if (ConfirmAuthorization()) return true;
    LoadList();
    return false;
  }

  void HandOver(const AuthorizationRow& row, AuthorizationEntry& entry) override {
    entry.CNSCIG = row.CNSCIG.clip();
    entry.N_ORDEN = row.N_ORDEN.clip();
  }

  AfterRun RunHanded(AuthorizationQueue& orders) override {
    const AuthorizationOutcome outcome = AuthorizeMarkedOrders(orders, consignment_);
    // The message needs at least one committed authorization, while the log is shown in every
    // case. If 3 of 5 orders are committed, the user sees both.
    if (outcome.committed > 0) {
      ui::message("Autorizaciones de Ordenes Realizadas ", "Proceso", ui::Icon::Information,
                  ui::OK);
    }
    core::ShowProcessLog();
    GLOBALRESPONSE = ui::RequestCompleted;
    return AfterRun::Reload;
  }

  struct Locals {
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
    CText<21> COMPROBANTE;
    double TOTAL1 = 0;
    std::int32_t REG_QCIG1 = 0;
  } LOC;
  std::string consignment_;
  // The key is asked for through the lambda when it is needed, so the button follows the current
  // selection.
  CommitmentsButton commitments_{*this, kCommitmentsButton, [this] { return selectedKey(); }};
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGCIG() { kerv::core::runProcedure<kerv::orders::WinTagCIG>("Kerv:WinTagCIG"); }
void KERV_WINTAGCIGXXX() { kerv::core::runProcedure<kerv::orders::WinTagCIG>("Kerv:WinTagCIGXXX"); }

KERV_EXPORT(KERV_WINTAGCIG, "Kerv:WinTagCIG", "Autorización de Ordenes", 3,
            [] { KERV_WINTAGCIG(); })
KERV_EXPORT(KERV_WINTAGCIGXXX, "Kerv:WinTagCIGXXX", "Autorización de Ordenes", 3,
            [] { KERV_WINTAGCIGXXX(); })
