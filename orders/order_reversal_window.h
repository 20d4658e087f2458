#pragma once
// The two-list window of the reversals of orders and of their authorizations
// (core/two_list_window.h over OrderPickRow): below the orders offered, their totals, the
// commitments of the highlighted one ("Consultar Facturas"), the move buttons, the run and the
// orders chosen on their own tab. A window declares list 1 where its layout puts it, then the
// rest with DeclareRunSide:
//
//   WinRevCIG() : OrderReversalWindow(kKey, kTitle) {
//     ...list 1 and its tabs...
//     DeclareRunSide("Comprobantes para Reversar");
//   }
#include "core/two_list_window.h"
#include "orders/order_pick_row.h"
#include "orders/slc_fct_cigd.h"

namespace kerv::orders {

class OrderReversalWindow : public core::TwoListWindow<OrderPickRow> {
 public:
  using TwoListWindow::TwoListWindow;

 protected:
  // The totals of list 1, the commitments, move, run ("Reversar") and close buttons, secured,
  // and list 2 with its totals on the tab `chosenCaption`.
  void DeclareRunSide(const char* chosenCaption) {
    ui::Window& w = window();
    DeclareTotals1();
    w.button("?BUTTON8", "Consultar Facturas", "Consultar.ico").secure();
    DeclareMoveButtons();
    w.button("?OKBUTTON", "Reversar", "Insertar.ico").secure();
    w.button("?CLOSE", "Salir", "Exits.ico").secure();
    w.sheet("?SHEET2");
    w.tab("?TAB2", chosenCaption, "?SHEET2");
    DeclareTotals2();
    DeclareList2().inside("?TAB2");
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = TwoListWindow::TakeAccepted();
    if (ui::nameKey(event().control) == ui::nameKey("?BUTTON8")) {
      Update();
      ShowOrderCommitments(selectedKey1());
    }
    return level;
  }
};

}  // namespace kerv::orders
