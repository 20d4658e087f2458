/*
 * Runs a hub window whose buttons lead to the authorization, reversal and annulment of global
 * orders for the class held in GLO::CLASE. Changing the class renews the title and label, and
 * TakeAccepted sends each button to its procedure. Authorization takes the longest path: pending
 * lines are counted, the authorization window opens, and after it closes the bank movements are
 * created and reported. The shared order queue is emptied when the window closes.
 */
#include "orders/win_chg_pag.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "orders/global_bank_movements.h"
#include "orders/order_settings.h"
#include "orders/order_states.h"
#include "orders/win_gent_glo_cig.h"
#include "orders/win_glo_cig_r.h"
#include "outside/siblings/global_order_annulment.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

class WinChgPag : public core::Procedure {
 public:
  WinChgPag() : Procedure("Kerv:WinChgPag", "Revision de Ordenes Financieros") {
    ui::Window& w = window();
    w.region("?PANEL1");
    w.string("?LOC:CLASE", LOC.CLASE, "@s10");
    w.entry("?GLO:F_I", GLO::F_I, "@d6").prompt("Fecha :").secure();
    w.button("?BUTTON4", "...").secure();
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").prompt("Ordenes de :");
    w.button("?CLOSE", "Salir").secure();
    w.button("?BUTTON7", "Autorización").secure();
    w.button("?BUTTON5", "Reversion").secure();
    w.button("?BUTTON6", "Anulación").secure();
    addCalendarButton("?BUTTON4", GLO::F_I);
  }

 protected:
  void LoadWindow() override {
    ApplyClassChoice();
    // Authorization is offered for the payment class alone, tested here as the window loads.
    if (clip(GLO::CLASE_NOM.view()) != kPaymentClass) window().control("?BUTTON7").hide();
    GLO::F_I = today();
    ShowReviewTitle();
    // The value 1 turns rounding on and any other number leaves it off. It is read once here and
    // passed on when Authorize creates the movements.
    roundToUnits_ = core::readNumber(RoundCIG) == 1;
  }

  void CleanUp() override { zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{}); }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == ui::nameKey("?GLO:CLASE")) {
      window().update("?GLO:CLASE");
      ShowReviewTitle();
    } else if (control == ui::nameKey("?BUTTON7")) {
      Update();
      Authorize();
    } else if (control == ui::nameKey("?BUTTON5")) {
      KERV_WINGLOCIGR();
    } else if (control == ui::nameKey("?BUTTON6")) {
      jexal::WINTAGCIGTANULA();
      window().display();
    }
    return level;
  }

 private:
  void ShowReviewTitle() {
    // Whatever is not the collection class is shown as payment, a blank included. The choice
    // counts from 1, so payment selects 1 and collection 2.
    const bool collection = upper(clip(GLO::CLASE.view())) == kCollectionClass;
    LOC.CLASE = collection ? "Cobrar" : "Pagar";
    window().control("?GLO:CLASE").select(collection ? 2 : 1);
    window().setTitle(collection ? "Revision de Ordenes de Cuentas Por Cobrar"
                                 : "Revision de Ordenes de Cuentas Por Pagar");
    window().display();
  }

  // The pending lines of the company's live orders of the class.
  int PendingLines() {
    // Lines are counted, not orders: one live order with three lines that pass all the conditions
    // adds 3. Authorize asks only whether the result is zero.
    core::SqlStatement q(
        "SELECT COUNT(*) FROM CIGD INNER JOIN CIG ON CIGD.CNSCIG = CIG.CNSCIG  AND CIG.CLASE = ");
    q.value(GLO::CLASE.view());
    q.sql(" AND ").sql("CIG.COMPANIA = ").value(GLO::CIAUSR.view());
    q.sql(" AND ").sql("CIG.ORIGEN = ").value(kCommitmentOrigin);
    q.sql(" AND ").sql("CIG.ESTADO = ").value(kOrderLive);
    q.sql(" AND ").sql("CIGD.ESTADO = ").value(kLinePending);
    q.sql(" AND ").sql("CIGD.TABLA = ").value("");
    q.sql(" AND ").sql("CIGD.MCPCNS = ").value("");
    // A failed query and a failed fetch end alike: the error is shown and 0 is returned, which
    // Authorize treats as nothing pending.
    if (core::send(zunel::WDUM, q) != 0 || zunel::WDUM.next() != 0) {
      const data::ErrorState& e = data::lastError();
      ui::stop(std::to_string(e.code) + " " + e.driverMessage);
      return 0;
    }
    return std::atoi(zunel::WDUM.C1.clip().c_str());
  }

  // The count comes first so that the authorization window does not open on nothing; the focus
  // then returns to the class choice.
  void Authorize() {
    if (PendingLines() == 0) {
      ui::message("No existen Ordenes  " + clip(GLO::CLASE.view()), " Para AUTORIZAR ",
                  ui::Icon::Information, ui::OK);
      window().setFocus("?GLO:CLASE");
      return;
    }
    KERV_WINGENTGLOCIG();
    // The log is cleared after the authorization window has closed and before the movements are
    // made, so the log shown at the end starts with this movement run.
    core::ResetProcessLog();
    const GlobalMovementsOutcome outcome = CreateGlobalBankMovements(roundToUnits_);
    // The order of the tests matters. A busy result ends without a message and a run without
    // candidates ends with its own. Past those two, the header count picks the text: 2 headers
    // report success, 0 headers report that nothing was authorized, and both go on to show the
    // log.
    if (outcome.busy) return;
    if (!outcome.candidates) {
      ui::message("No Realizo Autorizaciones de Ordenes ", "AUTORICE", ui::Icon::Question, ui::OK);
      return;
    }
    if (outcome.headers > 0) {
      ui::message("Autorizaciones de Ordenes Realizadas ", "Proceso OK", ui::Icon::Information,
                  ui::OK);
    } else {
      ui::message("Autorizaciones de Ordenes No Realizadas ", "", ui::Icon::Question, ui::OK);
    }
    core::ShowProcessLog();
  }

  struct Locals {
    CText<11> CLASE;
  } LOC;
  bool roundToUnits_ = false;
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINCHGPAG() { kerv::core::runProcedure<kerv::orders::WinChgPag>(); }

KERV_EXPORT(KERV_WINCHGPAG, "Kerv:WinChgPag", "Revision de Ordenes Financieros", 3,
            [] { KERV_WINCHGPAG(); })
