/*
 * Runs a small form that picks one concept code of the current company, typed in the entry or
 * chosen from the browse behind its button. Both ways work through the CPD record buffer: the key
 * is loaded from the entry, a row is read or browsed, and its code is copied back. The description
 * is bound to the same buffer, so a redraw shows the row last read.
 */
#include "deferred/win_cpt_dfr.h"

#include "core/exports.h"
#include "core/procedure.h"
#include "deferred/entry_lookup.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using zunel::CPD;

constexpr const char* kKey = "Kerv:WinCptDFR";
constexpr const char* kTitle = "Concepto a Diferir";
constexpr const char* kEntry = "?LOC:CPTODFR";

class WinCptDFR : public kerv::core::Procedure {
 public:
  WinCptDFR() : Procedure(kKey, kTitle) {
    ui::Window& w = window();
    w.sheet("?Sheet1");
    w.tab("?Tab1", "Concepto de Diferido", "?Sheet1");
    // The concept holds 30 characters; the entry takes them all.
    w.entry(kEntry, concept_, "@s30").prompt("Concepto :").inside("?Tab1").secure();
    w.button("?CallLookup", "...").inside("?Tab1").secure();
    w.string("?CPD:DESCRIPCION", CPD.DESCRIPCION, "@s30").inside("?Tab1");
    w.button("?Close", "Salir", "Exits.ico").secure();
    setCloseButton("?Close");
    addLookup(oskim::BRWCPD);
    addLookupButton(
        "?CallLookup", 1, [this] { prime(); }, [this] { take(); });
  }

 protected:
  // The base class acts first; only the concept entry is checked here. A failed check answers
  // Notify and skips the redraw.
  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) != kEntry) return level;
    const EntryLookup lookup = LookupThrough(
        *this, 1, [this] { return read(); }, [this] { prime(); }, [this] { take(); });
    if (!CheckEntryLookup(window(), kEntry, false, lookup)) return ui::Level::Notify;
    window().display();
    return level;
  }

 private:
  // The typed check and the browse both start here, from the company and the text now in the
  // entry.
  void prime() {
    CPD.COMPANIA = GLO::CIAUSR.clip();
    CPD.CONCEPTO = concept_.clip();
  }
  bool read() {
    prime();
    return CPD.get(CPD.CPDLLAVE) == 0;
  }
  void take() { concept_ = CPD.CONCEPTO; }

  kerv::CText<31> concept_;
};

}  // namespace

void KERV_WINCPTDFR() { kerv::core::runProcedure<WinCptDFR>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_WINCPTDFR, "Kerv:WinCptDFR", "Concepto a Diferir", 4,
            [] { kerv::deferred::KERV_WINCPTDFR(); })
