/*
 * Gives the reprint windows their shared period, date and voucher controls on top of the payment
 * list. TakeAccepted lets the base class handle an event first, then keeps the dates in order and
 * checks the period against the CPC table. The shared queue of selected orders is cleared, when
 * free, both on load and on clean-up.
 */
#include "payments/reprint_window.h"

#include <fmt/format.h>

#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/tables.h"
#include "payments/selected_orders.h"
#include "platform/ui/window.h"

namespace kerv::payments {

// The calendar buttons are bound in the body because LOC does not exist yet while the base
// constructor runs.
ReprintWindow::ReprintWindow(std::string key, std::string title)
    : PaymentListWindow("Marque las Ordenes que Desea Reimprimir", &ReprintRow::N_CBTE,
                        std::move(key), std::move(title)) {
  addLookup(oskan::SLCCPCG);
  addCalendarButton("?C1", LOC.F_D);
  addCalendarButton("?C2", LOC.F_H);
}

void ReprintWindow::DeclareCommonControls() {
  ui::Window& w = window();
  w.entry("?LOC:ANO", LOC.ANO, "@s4").prompt("Periodo :").secure();
  w.entry("?LOC:MES", LOC.MES, "@s2").secure();
  w.button("?CallLookup:2", "...").secure();
  w.button("?C1", "C").secure();
  w.entry("?LOC:F_D", LOC.F_D, "@d6.").prompt("Fechas :").secure();
  w.entry("?LOC:F_H", LOC.F_H, "@d6.").secure();
  w.button("?C2", "C").secure();
  DeclareList();
  DeclarePaymentTabs("?TAB3",
                     {"?TAB4", "Por Comprobante", "?LOC:COMPROBANTE", "Comprobante :", "@s20"});
  w.string("?LOC:REG_QCIG1", listed_.REG_QCIG1, "@S10").prompt("Nro Comprobantes :");
  DeclareCommitmentsButton();
}

void ReprintWindow::LoadWindow() {
  // Nothing of an earlier run is left in the shared queue; a run under way keeps its own.
  clearSelectedOrdersWhenFree();
  zunel::CPC.COMPANIA = GLO::CIAUSR.view();
}

void ReprintWindow::CleanUp() { clearSelectedOrdersWhenFree(); }

bool ReprintWindow::isAccepted(std::string_view control) const {
  return ui::nameKey(event().control) == ui::nameKey(control);
}

// The base level is returned unchanged, whatever the branches below do.
ui::Level ReprintWindow::TakeAccepted() {
  const ui::Level level = PaymentListWindow::TakeAccepted();
  const auto is = [this](const char* name) { return isAccepted(name); };
  if (is("?LOC:F_D") || is("?C1")) {
    // The last date is raised to the first.
    if (LOC.F_H < LOC.F_D) LOC.F_H = LOC.F_D;
    window().display();
  } else if (is("?CallLookup:2")) {
    Update();
    zunel::CPC.ANO = LOC.ANO.view();
    if (Run(1, ui::SelectRequest) == ui::RequestCompleted) LOC.ANO = zunel::CPC.ANO.view();
    LOC.MES = zunel::CPC.MES.view();
    window().display();
    // The list is loaded again because the period fields may have changed.
    LoadList();
  } else if (is("?LOC:ANO") && !LOC.ANO.clip().empty()) {
    zunel::CPC.COMPANIA = GLO::CIAUSR.view();
    zunel::CPC.ANO = LOC.ANO.view();
    zunel::CPC.MES = LOC.MES.view();
    // Company, year and month together must name an existing period. If not, the selection opens,
    // and leaving it without a choice puts the focus back on the year.
    if (zunel::CPC.get(zunel::CPC.CPCLLAVE) != 0) {
      if (Run(1, ui::SelectRequest) == ui::RequestCompleted) {
        LOC.ANO = zunel::CPC.ANO.view();
        LOC.MES = zunel::CPC.MES.view();
      } else {
        window().setFocus("?LOC:ANO");
      }
    }
    window().display();
  }
  return level;
}

// Only the key is handed over, so whoever prints must read the order again.
void ReprintWindow::HandOver(const ReprintRow& row, GLO::QGCIG_Record& entry) {
  entry.CNSCIG = row.CNSCIG.clip();
}

std::string ReprintWindow::dateText(Date d) {
  // Zero padding fixes the width, so 5 March 2024 gives 20240305 and text order equals date order.
  return fmt::format("{:04}{:02}{:02}", year(d), month(d), day(d));
}

}  // namespace kerv::payments
