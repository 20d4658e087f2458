// KERV:WINTAGNDCANULA: the posted, live financial notes of one third party of the host's
// class; the highlighted one is handed to the annulment parameters with its voucher type, and
// the list is loaded again after an annulment.
#include "orders/win_tag_ndc_anula.h"

#include <string>

#include "core/exports.h"
#include "core/locator_tabs.h"
#include "core/procedure.h"
#include "core/system_variables.h"
#include "core/tagged_list.h"
#include "orders/annullable_notes.h"
#include "orders/annulment_list_window.h"
#include "orders/win_annulment_parameters.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/queue/queue.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

using ui::Level;
using namespace zunel;

constexpr const char* kKey = "Kerv:WinTagNDCAnula";
constexpr const char* kTitle = "Anulación de Notas Financieras";

const AnnulmentListTexts kTexts{"VCF:ANULAND", "Comprobante anulacion ND ",
                                "Marque la Nota que Desea Anular", "Anulación de Notas"};

// The base class drives the list and calls back LoadList, ShowCounts and Annul. This class adds
// the third party filter, the note locator and the row counter.
class WinTagNDCAnula : public AnnulmentListWindow<AnnulableNoteRow> {
 public:
  WinTagNDCAnula() : AnnulmentListWindow(kKey, kTitle, kTexts) {
    ui::Window& w = window();
    w.entry("?LOC:IDTERCERO", LOC.IDTERCERO, "@s20").prompt("Tercero :").secure();
    w.button("?CALLLOOKUP", "...").secure();
    // Shown straight from the PRO record buffer, so whatever a lookup or PRO.get leaves there is
    // the name on screen after the next display.
    w.string("?PRO:RAZONSOCIAL", PRO.RAZONSOCIAL, "@s60");
    DeclareList();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB1", "Por Nro Nota", "?CURRENTTAB");
    w.entry("?LOC:NOTA", LOC.NOTA, "@s16").prompt("Nota :").inside("?TAB1").secure();
    w.string("?LOC:REG_NDC", LOC.REG_NDC, "@n-10").prompt("Nro Notas :");
    w.button("?OKBUTTON", "Anular").secure();
    w.button("?CLOSE", "Salir").secure();
    setCloseButton("?CLOSE");
    addLookup(oskel::SLCPRO);
  }

 protected:
  // The base handles the event first and its level is returned unchanged. The work below is done
  // in addition to it, whatever that level is.
  Level TakeAccepted() override {
    const Level level = AnnulmentListWindow::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?LOC:IDTERCERO") {
      thirdPartyEntered();
    } else if (control == "?CALLLOOKUP") {
      runLookupButton(
          1,
          [this] {
            // The buffer is cleared before the typed id goes in, so the lookup starts from that id
            // without fields of a previous third party. The second callback copies the chosen id
            // back.
            PRO.clear();
            PRO.IDTERCERO = LOC.IDTERCERO;
          },
          [this] { LOC.IDTERCERO = PRO.IDTERCERO; });
      LoadList();
    } else if (control == "?LOC:NOTA") {
      window().update("?LOC:NOTA");
      // Works on the rows already loaded, comparing the typed text with N_NOTA, so no new query is
      // run for a note number.
      core::selectLocatedRow(
          *this, kList, LIST.records(),
          [this](std::size_t i) -> std::string_view { return LIST.row(i).N_NOTA.view(); },
          LOC.NOTA.view(), std::string::npos);
    }
    return level;
  }

 private:
  // A typed id is checked against PRO by key. If it is not found, the lookup opens, and leaving
  // that without a choice puts the focus back on the field and returns before LoadList, so the
  // earlier list stays. A blank id skips the check and goes on to load.
  void thirdPartyEntered() {
    window().update("?LOC:IDTERCERO");
    if (!LOC.IDTERCERO.blank()) {
      PRO.clear();
      PRO.IDTERCERO = LOC.IDTERCERO;
      if (PRO.get(PRO.PROLLAVE) != 0) {
        if (runLookupButton(1, {}, [this] { LOC.IDTERCERO = PRO.IDTERCERO; }) !=
            ui::RequestCompleted) {
          window().setFocus("?LOC:IDTERCERO");
          return;
        }
      }
    }
    window().display();
    LoadList();
  }

  void LoadList() override {
    // The rows are shown only when the load reports success. The voucher type comes from the base
    // class.
    if (LoadAnnullableNotes(LIST, LOC.IDTERCERO.clip(), voucherType_)) ShowLoaded();
  }

  void ShowCounts() override {
    // The annul button follows the row count, so it cannot be pressed on an empty list. The
    // display call comes last because the counter must be set before it is painted.
    core::enableWhileRows(window(), {"?OKBUTTON"}, LIST.records());
    LOC.REG_NDC = static_cast<std::int32_t>(LIST.records());
    window().display();
  }

  bool Annul(const AnnulableNoteRow& row) override {
    // The note's own COMPROBANTE travels with its key. The called window gives back no result, so
    // true is returned whatever was done in it.
    KERV_WINNDCANULA(row.NDCCNS.clip(), row.COMPROBANTE.clip());
    return true;
  }

  struct Locals {
    CText<21> IDTERCERO;
    CText<17> NOTA;
    std::int32_t REG_NDC = 0;
  } LOC;
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGNDCANULA() { kerv::core::runProcedure<kerv::orders::WinTagNDCAnula>(); }

KERV_EXPORT(KERV_WINTAGNDCANULA, "Kerv:WinTagNDCAnula", "Anulación de Notas Financieras", 3,
            [] { KERV_WINTAGNDCANULA(); })
