/*
 * Lists payable orders for one form, bank, branch and account, and pays the marked rows.
 * TakeAccepted brings the chosen form and bank into LOC and reloads the list, which is built from
 * two statements, single orders and global ones. For a run the base class works through
 * ConfirmRun, HandOver and RunHanded, and the handed queue goes on to RunMarkedPayments and the
 * print. The queue and the bank globals are shared with other runs, so opening and closing the
 * window clear them only while no other run holds the queue.
 */
#include "payments/win_gent_cigp.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/sql_statement.h"
#include "orders/order_states.h"
#include "outside/siblings/payment_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "payments/bank_routing.h"
#include "payments/generated_payments_print.h"
#include "payments/payment_list_window.h"
#include "payments/payment_lists.h"
#include "payments/print_policies.h"
#include "payments/selected_orders.h"
#include "payments/typed_payment_keys.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::payments {
namespace {

using namespace zunel;

constexpr const char* kKey = "Kerv:WinGentCIGp";

#define KERV_PAYMENT_ROW(COLUMN, MARK, FIELD) \
  KERV_PAYMENT_LIST_ROW(COLUMN, MARK, FIELD, "N_ORDEN", "Nro Orden")
KERV_LIST_ROW(PaymentRow, KERV_PAYMENT_ROW, CNSCIG)

using SelectedOrders = Queue<GLO::QGCIG_Record>;

class WinGentCIGp : public PaymentListWindow<PaymentRow> {
 public:
  WinGentCIGp()
      : PaymentListWindow("Marque las Ordenes que Desea Pagar", &PaymentRow::IDTERCERO, kKey,
                          "Generación de Pagos"),
        print_({}) {
    ui::Window& w = window();
    w.entry(kFormEntry, LOC.PAGO, "@s19").prompt("Forma de Pago :").secure();
    w.button("?CallLookup:2", "...").secure();
    w.string("?LOC:SUCURSAL", LOC.SUCURSAL, "@s4");
    w.string("?LOC:CTA_BCO", LOC.CTA_BCO, "@s20");
    w.button("?CallLookup", "...").secure();
    w.entry(kBankEntry, LOC.BANCO, "@s10").prompt("Banco :").secure();
    w.string("?BCO:DESCRIPCION", BCO.DESCRIPCION, "@s30");
    DeclareList();
    DeclarePaymentTabs("?TAB2",
                       {"?TAB3", "Por Nro Orden", "?LOC:COMPROBANTE", "Nro Orden :", "@s20"});
    w.string("?LOC:REG_QCIG1", listed_.REG_QCIG1, "@n-10");
    DeclareCommitmentsButton();
    DeclareMarkAndPrintButtons();
    // TakeAccepted asks for these by number, the forms as 1 and the banks as 2, so the order of
    // the two calls must stay.
    addLookup([] { oskup::SLCFPF("P"); });
    addLookup(oskim::BRWBCO);
  }

 protected:
  void LoadWindow() override {
    core::ResetProcessLog();
    // ListStatement passes CLASE_NOM on as the order class, so it must be set before the first
    // list is loaded.
    GLO::CLASE_NOM = "P";
    GLO::CLASE = "P";
    GLO::VARIABLEALFA = "P";
    tipBancolombia_ = readTipBancolombia();
    ClearSelectedOrders();
  }

  void CleanUp() override { ClearSelectedOrders(); }

  ui::Level TakeAccepted() override {
    // The base handles the event first; its level is returned unchanged whatever is done below.
    const ui::Level level = PaymentListWindow::TakeAccepted();
    const std::string control = event().control;
    const auto is = [&control](const char* name) {
      return ui::nameKey(control) == ui::nameKey(name);
    };
    if (is(kFormEntry) || is("?CallLookup:2")) {
      const bool button = is("?CallLookup:2");
      // Update comes before LOC.PAGO is read. An empty typed form opens no lookup, while the
      // button opens it either way.
      Update();
      if ((button || !clip(LOC.PAGO.view()).empty()) && CheckTypedForm(*this, LOC.PAGO, 1, button))
        LoadList();
    } else if (is(kBankEntry)) {
      Update();
      if (!clip(LOC.BANCO.view()).empty() && CheckTypedBank(*this, LOC.BANCO, 2, false)) LoadList();
    } else if (is("?CallLookup")) {
      Update();
      BCO.BANCO = LOC.BANCO.view();
      if (Run(2, ui::SelectRequest) == ui::RequestCompleted) LOC.BANCO = BCO.BANCO.view();
      // Branch and account come from BCT, not BCO, and both narrow the list.
      LOC.CTA_BCO = BCT.CTA_BCO.clip();
      LOC.SUCURSAL = BCT.SUCURSAL.clip();
      window().display();
      LoadList();
    }
    return level;
  }

  // The single orders, then the generated global orders, with authorized lines of the form
  // and paying account.
  void LoadList() override {
    // Leaving before ClearRows keeps the rows already shown when the form or the bank is blank.
    if (clip(LOC.PAGO.view()).empty() || clip(LOC.BANCO.view()).empty()) return;
    ClearRows();
    // The mark "N" or "G" travels through HandOver to the queue entry, where readSelectedOrders
    // takes "G" as a global order.
    LoadRows(ListStatement(false), [](PaymentRow& r) { r.ESTADO = "N"; });
    LoadRows(ListStatement(true), [](PaymentRow& r) { r.ESTADO = "G"; });
    LIST.sort(&PaymentRow::IDTERCERO, &PaymentRow::CNSCIG, &PaymentRow::N_CBTE);
    SortByTab();
    if (LIST.records() > 0) selectRow(1);
    Reset(true);
  }

  // The queue follows the order numbers.
  bool ConfirmRun() override {
    LIST.sort(&PaymentRow::N_CBTE, &PaymentRow::CNSCIG);
    return true;
  }

  void HandOver(const PaymentRow& row, GLO::QGCIG_Record& entry) override {
    entry.CNSCIG = row.CNSCIG.clip();
    entry.TABLA = "CIG";
    entry.ESTADO = row.ESTADO.view();
  }

  // A run that was turned away leaves the rows alone; one that ran reloads them, since the list
  // takes lines in the authorized state and a payment may have changed that.
  AfterRun RunHanded(SelectedOrders& orders) override {
    const bool ran = ProcessMarkedOrders(orders);
    GLOBALRESPONSE = ui::RequestCompleted;
    return ran ? AfterRun::Reload : AfterRun::KeepRows;
  }

 private:
  // The queue and the paying bank and account, unless another run is using them.
  static void ClearSelectedOrders() {
    // Another run may still be reading the bank and account globals, so they are left alone too
    // when the queue is held.
    if (!clearSelectedOrdersWhenFree()) return;
    GLO::BANCO = "";
    GLO::CTA_BCO = "";
  }

  core::SqlStatement ListStatement(bool global) const {
    const std::string columns = PaymentRow::select(orderTable(global));
    core::SqlStatement q = PaymentListStatement(global, columns, LOC.PAGO.view(), LOC.BANCO.view(),
                                                GLO::CLASE_NOM.view());
    q.sql(" AND ").sql("CIGD.SUCURSAL = ").value(LOC.SUCURSAL.view());
    q.sql(" AND ").sql("CIGD.CTA_BCO = ").value(LOC.CTA_BCO.view());
    q.sql(" AND ").sql("CIGD.ESTADO = ").value(orders::kLineAuthorized);
    // The grouping closes the statement, so further conditions must be added above it.
    GroupPaymentList(q, global, columns, "N_ORDEN");
    return q;
  }

  // The run: the queue and its texts, then the print. False when another run holds the queue:
  // nothing was done.
  bool ProcessMarkedOrders(const SelectedOrders& orders) {
    return RunMarkedPayments(
        orders, LIST, "0", [this](const std::string& form, const std::string& kind) {
          // The bank details are read when the callback runs, not when the queue is handed over.
          PrintGeneratedPayments(
              form, kind,
              {LOC.BANCO.clip(), LOC.SUCURSAL.clip(), LOC.CTA_BCO.clip(), tipBancolombia_}, print_);
        });
  }

  struct Locals {
    CText<20> PAGO;
    CText<21> SUCURSAL;
    CText<21> CTA_BCO;
    CText<11> BANCO;
  } LOC;
  // Read once in LoadWindow and passed to the print with the bank details.
  std::string tipBancolombia_;
  PolicyPrint print_;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINGENTCIGP() { kerv::core::runProcedure<kerv::payments::WinGentCIGp>(); }

KERV_EXPORT(KERV_WINGENTCIGP, "Kerv:WinGentCIGp", "Generación de Pagos", 6,
            [] { KERV_WINGENTCIGP(); })
