/*
 * Asks for a report kind and a range of invoice numbers and starts the report of deferred charges
 * with them. TakeAccepted drives the window: two buttons fill a bound from a selection list, and
 * the print button builds the filter and runs KERV_RPTDFREST. That call has no arguments, so the
 * selection travels in GLO::FILTRADO and GLO::ORDEN, which must be written first.
 */
#include "deferred_posting/win_rpt_dfr.h"

#include <string>

#include "core/exports.h"
#include "core/procedure.h"
#include "deferred/slc_dfr.h"
#include "deferred_posting/rpt_dfr_est.h"
#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::deferred_posting {
namespace {

constexpr const char* kKey = "Kerv:WinRptDFR";
constexpr const char* kTitle = "Informe de Diferidos";

class WinRptDFR : public core::Procedure {
 public:
  WinRptDFR() : Procedure(kKey, kTitle) {
    ui::Window& w = window();
    w.choice("?LOC:TIPO", LOC.TIPO, "General|Pendientes|Realizados").prompt("Tipo de Informe :");
    w.entry("?LOC:DESDE", LOC.DESDE, "@s16").prompt("Desde :").secure();
    w.entry("?LOC:HASTA", LOC.HASTA, "@s16").prompt("Hasta :").secure();
    w.button("?BUTTON2", "...").secure();
    w.button("?BUTTON4", "Imprimir", "Print.ico").secure();
    w.button("?CLOSE", "Salir", "Exits.ico").secure();
    w.button("?BUTTON1", "...").secure();
  }

 protected:
  void LoadWindow() override {
    LOC.TIPO = "General";
    // "General" is the first entry of the choice, so the selected position matches the text just
    // stored.
    window().control("?LOC:TIPO").select(1);
    window().display();
  }

  ui::Level TakeAccepted() override {
    // The base handles the event first, and its level is returned unchanged whatever the buttons
    // below do.
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?BUTTON1" || control == "?BUTTON2") {
      Update();
      // One branch serves both buttons: the reference decides which bound is put into the DFR
      // buffer beforehand and which one receives the chosen number.
      auto& bound = control == "?BUTTON1" ? LOC.DESDE : LOC.HASTA;
      // The register's selection of charges gives back the chosen one in the DFR buffer.
      callProcedure(
          deferred::KERV_SLCDFR, ui::SelectRequest,
          [&bound] { zunel::DFR.N_FACTURA = bound.view(); },
          [&bound] { bound = zunel::DFR.N_FACTURA.clip(); });
      window().display();
    } else if (control == "?BUTTON4") {
      Update();
      TellEmptyBounds();
      BuildDeferredFilter();
      KERV_RPTDFREST();
      window().display();
    }
    return level;
  }

 private:
  // What the window says of an empty bound before it prints; the report runs all the same.
  void TellEmptyBounds() {
    // With both bounds empty, just the first message is shown, and the focus goes to the lower
    // bound.
    if (LOC.DESDE.blank()) {
      ui::message("Rango Inicial del Informe Vacio", "Revise", ui::Icon::Question, ui::OK, ui::OK);
      window().setFocus("?LOC:DESDE");
    } else if (LOC.HASTA.blank()) {
      ui::message("Rango Final del Informe Vacio", "Revise", ui::Icon::Question, ui::OK, ui::OK);
      window().setFocus("?LOC:HASTA");
    }
  }

  void BuildDeferredFilter() {
    // Both ends are included, so the same number in both bounds selects that one invoice.
    std::string filter = "DFR:COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()) + " AND " +
                         "DFR:N_FACTURA <= " + plimo::FNSQLFMT(LOC.HASTA.view()) + " AND " +
                         "DFR:N_FACTURA >= " + plimo::FNSQLFMT(LOC.DESDE.view());
    // The first letter is enough to tell the kinds apart: "Pendientes" gives "P", "Realizados"
    // gives "R", and these add opposite tests on DFRI:MCPCNS. "General" gives "G" and adds no
    // condition.
    const std::string kind = clip(LOC.TIPO.view()).substr(0, 1);
    if (kind == "P") filter += " AND DFRI:MCPCNS = " + plimo::FNSQLFMT("");
    if (kind == "R") filter += " AND DFRI:MCPCNS <> " + plimo::FNSQLFMT("");
    GLO::FILTRADO = filter;
    GLO::ORDEN = "DFR:N_FACTURA,DFR:F_INICIAL";
  }

  struct Locals {
    Text<20> TIPO;
    CText<17> DESDE;
    CText<17> HASTA;
  } LOC;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_WINRPTDFR() { kerv::core::runProcedure<kerv::deferred_posting::WinRptDFR>(); }

KERV_EXPORT(KERV_WINRPTDFR, "Kerv:WinRptDFR", "Informe de Diferidos", 5, [] { KERV_WINRPTDFR(); })
