/*
 * Collects the parameters of the posted-charges report, either a range of invoice numbers or a
 * range of accounting document numbers, and passes them to RunPostedChargesReport. PORDCTO holds
 * the mode: ArrangeControls shows the controls that fit it and PickBound opens the matching
 * selection. By document the order is period, voucher type, bounds, because the document selection
 * is primed with the period and voucher type already chosen. The choices are kept in LOC.
 */
#include "deferred_posting/win_slc_cont_dfr.h"

#include <string>

#include "core/exports.h"
#include "core/period_choice.h"
#include "core/procedure.h"
#include "core/voucher_type_choice.h"
#include "deferred_posting/posted_charges_report.h"
#include "deferred_posting/slc_dfr_cont.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/siblings/voucher_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/request.h"
#include "platform/ui/shown_together.h"

namespace kerv::deferred_posting {
namespace {

using ui::Level;

constexpr const char* kKey = "Kerv:WinSlcContDFR";
constexpr const char* kTitle = "Contabilizacion de Diferidos";
// These numbers match the order of the addLookup calls in the constructor, SLCCBT first and
// SLCCPCG second; change both together.
constexpr int kVoucherTypeLookup = 1;
constexpr int kPeriodLookup = 2;

class WinSlcContDFR : public core::Procedure {
 public:
  WinSlcContDFR() : Procedure(kKey, kTitle) {
    ui::Window& w = window();
    w.entry("?GLO:CLASE", LOC.CLASE_LETRA, "@s5").prompt("Compromiso por :").setReadOnly().secure();
    w.string("?LOC:CLASE", LOC.CLASE, "@s10");
    w.choice("?LOC:TIPO", LOC.TIPO, "Compromisos|Cuotas").prompt("De :").setReadOnly();
    w.check("?GLO:PORDCTO", "Por Documento Contable ?", LOC.PORDCTO).values("1", "0");
    w.entry("?GLO:ANO", LOC.ANO, "@s4").prompt("Periodo Contable :").setReadOnly().secure();
    w.entry("?GLO:MES", LOC.MES, "@s2").setReadOnly().secure();
    w.button("?CALLLOOKUP:2", "...").secure();
    w.entry("?GLO:COMPROBANTE", LOC.COMPROBANTE, "@s20").prompt("Comprobante :").secure();
    w.button("?CALLLOOKUP:3", "...").secure();
    w.string("?CBT:DESCRIPCION", zunel::CBT.DESCRIPCION, "@s45");
    w.entry("?GLO:NRODOCTO", LOC.NRODOCTO, "@s20").prompt("Compromiso :").setReadOnly().secure();
    w.button("?BUTTON4", "...").secure();
    w.entry("?GLO:HASTA", LOC.HASTA, "@s50").prompt("Hasta :").setReadOnly().secure();
    w.button("?BUTTON6", "...").secure();
    w.button("?OKBUTTON", "Aceptar", "Aceptar.ICO").secure();
    w.button("?CLOSE", "Salir", "Exits.ico").secure();
    addLookup(oskup::SLCCBT);
    addLookup(oskan::SLCCPCG);
  }

 protected:
  void LoadWindow() override {
    LOC.TIPO = "Compromisos";
    LOC.CLASE_LETRA = "P";
    LOC.CLASE = "Pagar";
    // Anything but "1" becomes "0", so the check box starts with one of the two values it knows.
    LOC.PORDCTO = clip(GLO::PORDCTO.view()) == "1" ? "1" : "0";
    ArrangeControls();
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    Update();
    if (control == "?GLO:PORDCTO") {
      LoadVoucherType();
    } else if (control == "?CALLLOOKUP:2") {
      PickPeriod();
    } else if (control == "?GLO:COMPROBANTE") {
      // The typed code is checked with pickVoucherType at hand, the same selection that the button
      // beside the field opens.
      core::CheckTypedVoucherType(window(), "?GLO:COMPROBANTE", LOC.COMPROBANTE.view(),
                                  [this] { return pickVoucherType(); });
    } else if (control == "?CALLLOOKUP:3") {
      pickVoucherType();
    } else if (control == "?BUTTON4") {
      GLO::FILTRADO.clear();
      PickBound(LOC.NRODOCTO, LOC.NRODOCTO.view());
    } else if (control == "?BUTTON6") {
      // The upper bound is primed with the lower one, NRODOCTO, so by document its selection is
      // given the number where the range starts.
      PickBound(LOC.HASTA, LOC.NRODOCTO.view());
    } else if (control == "?OKBUTTON") {
      RunPostedChargesReport(byDocument(), LOC.NRODOCTO.view(), LOC.HASTA.view());
    }
    window().display();
    return level;
  }

 private:
  bool byDocument() const { return clip(LOC.PORDCTO.view()) == "1"; }

  // By document: the period, then once one is picked the voucher type and the range; by
  // commitment: the range alone, the document selection cleared.
  void ArrangeControls() {
    // By commitment, the period and voucher groups are hidden and the range is shown. By document
    // with ANOCNT blank, just the period group is shown; once ANOCNT is filled, all three groups
    // are. "Aceptar" belongs to the range group, so by document it cannot be pressed before a
    // period is picked.
    const bool byDoc = byDocument();
    const bool periodPicked = byDoc && !LOC.ANOCNT.blank();
    ui::Window& w = window();
    ui::hideTogether(w, {"?GLO:ANO", "?GLO:MES", "?CALLLOOKUP:2"}, !byDoc);
    ui::hideTogether(w, {"?GLO:COMPROBANTE", "?CALLLOOKUP:3", "?CBT:DESCRIPCION"}, !periodPicked);
    ui::hideTogether(w, {"?GLO:NRODOCTO", "?BUTTON4", "?GLO:HASTA", "?BUTTON6", "?OKBUTTON"},
                     byDoc && !periodPicked);
    w.control("?GLO:NRODOCTO").prompt("Compromiso :");
    // Going back to commitments drops the whole document selection. As ANOCNT is emptied too, a
    // later return to document mode asks for the period again.
    if (!byDoc) {
      LOC.NRODOCTO.clear();
      LOC.HASTA.clear();
      LOC.COMPROBANTE.clear();
      LOC.ANO.clear();
      LOC.MES.clear();
      LOC.ANOCNT.clear();
      LOC.F_I = 0;
    }
    w.display();
  }

  // The voucher type of class 'P'; without one the window closes.
  void LoadVoucherType() {
    // The voucher type is assigned before ArrangeControls, which empties it again in commitment
    // mode. In the other order that mode would keep a voucher type it does not use.
    LOC.COMPROBANTE = core::RequireClassVoucherType("P", [this] { EndProcedure(); });
    ArrangeControls();
  }

  void PickPeriod() {
    // The callbacks exchange just the month; the year and final date are read from the CPC buffer
    // afterwards. ANOCNT must be set before LoadVoucherType, whose ArrangeControls reveals the
    // voucher type and range by testing it.
    period_.pick([this] { zunel::CPC.MES = LOC.MES; }, [this] { LOC.MES = zunel::CPC.MES; });
    LOC.ANO = zunel::CPC.ANO;
    LOC.ANOCNT = zunel::CPC.ANO;
    LOC.F_I = zunel::CPC.F_FINAL;
    LoadVoucherType();
  }

  int pickVoucherType() {
    // The result of the lookup is returned so that CheckTypedVoucherType, which gets this method
    // as a callback, can see how the selection ended.
    return runLookupButton(
        kVoucherTypeLookup, [this] { zunel::CBT.COMPROBANTE = LOC.COMPROBANTE; },
        [this] { LOC.COMPROBANTE = zunel::CBT.COMPROBANTE; });
  }

  // A bound picked: an issued document number (its digits without leading zeros) or the
  // invoice number of a posted charge.
  template <class Bound>
  void PickBound(Bound& bound, std::string_view primedNumber) {
    // A template because the two bounds are texts of different length, CText<21> and CText<51>.
    // The primed number is copied into a string so that the callback does not depend on a view of
    // LOC.
    if (byDocument()) {
      const std::string primed(primedNumber);
      callProcedure(
          oskup::SLCCBTN, ui::SelectRequest,
          [this, primed] {
            // The buffer is cleared first so that fields left from an earlier read do not mix with
            // the four set here.
            zunel::CBTN.clear();
            zunel::CBTN.COMPANIA = GLO::CIAUSR;
            zunel::CBTN.COMPROBANTE = LOC.COMPROBANTE;
            zunel::CBTN.PERIODO = LOC.ANOCNT;
            zunel::CBTN.NUMERO = static_cast<std::int32_t>(val(primed));
          },
          [&bound] { bound = std::to_string(zunel::CBTN.NUMERO); });
      return;
    }
    // By commitment nothing is primed, so primedNumber is not used; the chosen invoice number
    // comes back in the DFR buffer.
    callProcedure(KERV_SLCDFRCONT, ui::SelectRequest, {},
                  [&bound] { bound = zunel::DFR.N_FACTURA.clip(); });
  }

  struct Locals {
    Text<20> TIPO;
    Text<10> CLASE;
    Text<5> CLASE_LETRA;
    CText<2> PORDCTO;
    CText<21> COMPROBANTE;
    CText<21> NRODOCTO;
    CText<51> HASTA;
    CText<5> ANO;
    CText<3> MES;
    CText<5> ANOCNT;
    Date F_I = 0;
  } LOC;
  core::PeriodChoice period_{*this, kPeriodLookup};
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_WINSLCCONTDFR() { kerv::core::runProcedure<kerv::deferred_posting::WinSlcContDFR>(); }

KERV_EXPORT(KERV_WINSLCCONTDFR, "Kerv:WinSlcContDFR", "Contabilizacion de Diferidos", 5,
            [] { KERV_WINSLCCONTDFR(); })
