// KERV:WINANULACIG: "Anulacion de Ordenes de Cobro". The order comes only from a pick, so the
// number shown cannot be typed: a typed number would reach the annulment with the key of the
// last pick.
#include "orders/win_anula_cig.h"

#include <string>

#include "core/exports.h"
#include "core/procedure.h"
#include "orders/win_annulment_parameters.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "posting/slc_cig_cont.h"

namespace kerv::orders {
namespace {

using ui::Level;

// The two private members carry the choice from one event to the next. A completed pick fills the
// shown number and the key together, and the annul button uses that pair. A cancelled pick changes
// neither, so the number on screen and the key belong to the same order.
class WinAnulaCIG : public core::Procedure {
 public:
  WinAnulaCIG() : Procedure("Kerv:WinAnulaCIG", "Anulacion de Ordenes de Cobro") {
    ui::Window& w = window();
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").dropDown(true).prompt("Compromiso por :");
    w.group("?GROUP1", "Seleccion de Orden");
    w.button("?BUTTON3", "...").inside("?GROUP1").secure();
    w.string("?LOC:COMPROBANTE", comprobante_, "@s16").prompt("Orden :").inside("?GROUP1").secure();
    w.button("?BUTTON2", "&Anular Orden").secure();
    w.button("?CLOSE", "Salir").secure();
    setCloseButton("?CLOSE");
  }

 protected:
  void LoadWindow() override { ApplyClassChoice("?GLO:CLASE"); }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?GLO:CLASE") {
      window().update("?GLO:CLASE");
    } else if (control == "?BUTTON3") {
      Update();
      // The shown number goes into the CIG record before the selection opens. On completion the
      // same record is read back for the chosen order.
      zunel::CIG.N_CBTE = comprobante_;
      if (callProcedure(KERV_SLCCIGCONT, ui::SelectRequest) == ui::RequestCompleted) {
        comprobante_ = zunel::CIG.N_ORDEN;
        key_ = zunel::CIG.CNSCIG.clip();
      }
      window().display();
    } else if (control == "?BUTTON2") {
      Update();
      // Before the first pick both are empty, and the annulment must not start without a key. This
      // path returns with the response unchanged.
      if (comprobante_.blank() || key_.empty()) {
        ui::message("Seleccione el Comprobante", "Revise", ui::Icon::Information, ui::OK);
        window().setFocus("?BUTTON2");
        return level;
      }
      KERV_WINCIGANULA(key_, comprobante_.clip(), "");
      // The answer is read right after the call that sets it. Each answer other than completed is
      // passed to the caller as cancelled.
      SetResponse(GLOBALRESPONSE == ui::RequestCompleted ? ui::RequestCompleted
                                                         : ui::RequestCancelled);
    }
    return level;
  }

 private:
  CText<17> comprobante_;
  std::string key_;
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINANULACIG() { kerv::core::runProcedure<kerv::orders::WinAnulaCIG>(); }

KERV_EXPORT(KERV_WINANULACIG, "Kerv:WinAnulaCIG", "Anulacion de Ordenes de Cobro", 3,
            [] { KERV_WINANULACIG(); })
