// KERV:WINCIGANULA and KERV:WINNDCANULA: the period, accounting date and voucher type of the
// annulment of one order or one financial note, checked before the annulment starts. The
// period globals they hand the engine are cleared while the window is open and are what they
// were before once it has closed.
#include "orders/win_annulment_parameters.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/period_globals.h"
#include "core/posting_period.h"
#include "core/procedure.h"
#include "core/system_variables.h"
#include "core/voucher_type_entry.h"
#include "orders/annulment_candidate.h"
#include "orders/annulment_parameter_checks.h"
#include "orders/annulment_period.h"
#include "orders/order_settings.h"
#include "orders/rpt_contable_cig_anula.h"
#include "orders/rpt_contable_ndc_anula.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/siblings/oskup_voucher_types.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

using ui::Level;
using namespace zunel;

// The ten controls only a document that writes a reversing voucher may use.
const char* const kPeriodControls[] = {
    "?GLO:ANO:PROMPT",  "?GLO:ANO",     "?GLO:MES", "?CallLookup",
    "?PROMPT3",         "?GLO:F_I",     "?Button5", "?GLO:COMPROBANTE:PROMPT",
    "?GLO:COMPROBANTE", "?CallLookup:2"};

// What the two windows do differently.
struct AnnulmentTexts {
  const char* key;
  const char* title;
  const char* editableText;   // a document whose annulment writes a reversing voucher
  const char* notPostedText;  // one that is not posted
  const char* refusal;        // told on OK for a document that cannot be annulled here
};

// The address of this object is what marks the order window, so it must be passed itself and not
// as a copy.
constexpr AnnulmentTexts kOrder{
    "Kerv:WinCIGAnula", "Anulación de Ordenes", "Anulacion de Ordenes Con Reversion Contable",
    "Anulacion de  Ordenes", "Solo se anulan aqui las ordenes vigentes y contabilizadas"};
constexpr AnnulmentTexts kNote{"Kerv:WinNDCAnula", "Anulación de Notas",
                               "Anulación de Notas Con Reversion Contable", "Anulación de  Notas",
                               "Solo se anulan aqui las notas vigentes y contabilizadas"};

// One class serves both windows. The candidate read on loading decides which message is shown,
// whether the period controls are enabled and whether OK starts the annulment.
class AnnulmentParameters : public core::Procedure {
 public:
  // Keeps a reference to the texts, so they must outlive the window, as the two constants do.
  AnnulmentParameters(const AnnulmentTexts& texts, std::string key, std::string_view voucherType)
      : Procedure(texts.key, texts.title), texts_(texts), key_(std::move(key)) {
    // The members are constructed before this body runs, so kept_ has already done its saving and
    // clearing when the voucher type is put in place.
    GLO::COMPROBANTE = clip(voucherType);
    ui::Window& w = window();
    w.region("?PANEL1");
    if (isOrder()) {
      w.string("?CIG:N_CBTE", CIG.N_CBTE, "@s16");
      w.string("?CIG:IDTERCERO", CIG.IDTERCERO, "@s20");
    } else {
      w.prompt("?PROMPT4", "Nro Nota :");
      w.string("?NDC:N_NOTA", NDC.N_NOTA, "@s16");
      w.string("?NDC:IDTERCERO", NDC.IDTERCERO, "@s12");
    }
    w.string("?PRO:RAZONSOCIAL", PRO.RAZONSOCIAL, "@s60");
    w.prompt("?GLO:ANO:PROMPT", "Periodo :");
    w.entry("?GLO:ANO", GLO::ANO, "@s4").secure();
    w.entry("?GLO:MES", GLO::MES, "@s2").secure();
    w.button("?CallLookup", "...").secure();
    w.string("?GLO:FCIERRE", GLO::FCIERRE, isOrder() ? "@d6." : "@d6.b");
    w.prompt("?PROMPT3", "Fecha Contable :");
    w.entry("?GLO:F_I", GLO::F_I, "@d6.").secure();
    w.button("?Button5", "...").secure();
    w.prompt("?GLO:COMPROBANTE:PROMPT", "Comprobante :");
    w.entry("?GLO:COMPROBANTE", GLO::COMPROBANTE, "@s20").secure();
    w.button("?CallLookup:2", "...").secure();
    w.string("?LOC:MENSAJE", message_, "@s50");
    w.button("?OkButton", "Aceptar").secure();
    w.button("?Cancel", "Cancelar").secure();
    if (!isOrder()) w.prompt("?PROMPT5", "Tercero :");
    setCloseButton("?Cancel");
    addLookup(oskan::SLCCPCA);
    addLookup(oskup::SLCCBTS);
    addPart(period_);
    addPart(voucherType_);
    addCalendarButton("?Button5", GLO::F_I);
  }

 protected:
  void LoadWindow() override {
    // The values returned are not used. The reads are made so that a setting not yet stored exists
    // before the annulment needs it.
    if (isOrder()) {
      core::readText(NoBorrarRET);
      core::readText(RoundCIG);
    }
    // Until this assignment document_ holds its default state, so annullable() says nothing about
    // the real document before the window has loaded.
    document_ = isOrder() ? readOrderCandidate(key_) : readNoteCandidate(key_);
    showDocument();
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    // The name is compared in its upper case form, which is why "?OkButton" is written "?OKBUTTON"
    // here.
    const std::string control = ui::nameKey(event().control);
    if (control == "?OKBUTTON") accepted();
    return level;
  }

 private:
  // Compares addresses, not contents: anything other than kOrder itself is handled as a note.
  bool isOrder() const { return &texts_ == &kOrder; }
  bool annullable() const { return document_.annullable(); }

  // When the document is not found, the message and the state of the controls are left as they
  // were.
  void showDocument() {
    if (!document_.found) {
      if (!isOrder()) window().display();
      return;
    }
    // Only orders have texts for a document that is no longer live. A posted order that is not
    // live gets "Reversion de Anulacion - Contabilizar Normal", whereas a note in that state gets
    // the text chosen by posted alone.
    if (isOrder() && !document_.live) {
      message_ = document_.posted ? "Reversion de Anulacion - Contabilizar Normal"
                                  : "Reversion de Anulacion de Ordenes";
    } else {
      message_ = document_.posted ? texts_.editableText : texts_.notPostedText;
    }
    // All ten follow the same condition, so the period, date and voucher type are open for entry
    // together or not at all.
    for (const char* control : kPeriodControls) window().control(control).enable(annullable());
    window().display();
  }

  void accepted() {
    window().update();
    if (!annullable()) {
      // Nothing of it would be annulled: say so instead of confirming.
      ui::message(texts_.refusal, texts_.title, ui::Icon::Information, ui::OK);
      // The window ends as cancelled, and neither the parameter checks nor the report is run.
      SetResponse(ui::RequestCancelled);
      return;
    }
    // On a failed check no response is set here, so the parameters can be corrected and OK pressed
    // again.
    if (!CheckAnnulmentParameters(window())) return;
    // The report runs while this object still exists, so the globals the user entered are in force
    // until it returns, and kept_ puts the old ones back only afterwards. The order's date goes as
    // an argument, while the note's report finds it in GLO::F_I.
    if (isOrder()) {
      KERV_RPTCONTABLECIGANULA(key_, GLO::F_I);
    } else {
      KERV_RPTCONTABLENDCANULA(NDC.NDCCNS.clip());
    }
    // The report functions return nothing, so this response means that the annulment was run, not
    // that it was committed.
    SetResponse(ui::RequestCompleted);
  }

  // First: saved and cleared before anything else, put back after everything else.
  core::PeriodGlobalsKept kept_;
  const AnnulmentTexts& texts_;
  std::string key_;
  // Members are constructed in the order declared, and document_ comes later in the list. The
  // lambda may therefore be called only once construction is over, not from the constructor of
  // period_.
  AnnulmentPeriod period_{*this, [this] { return annullable(); }};
  core::VoucherTypeEntry voucherType_{
      *this, GLO::COMPROBANTE, {"?GLO:COMPROBANTE", "?CallLookup:2", 2}};
  // Filled once in LoadWindow. The display, the enabling of controls and the OK button all decide
  // from this copy.
  AnnulmentCandidate document_;
  CText<51> message_;
};

}  // namespace
}  // namespace kerv::orders

// The voucher type is only a starting value: the constructor puts it in GLO::COMPROBANTE, where
// the user can change it before pressing OK.
void KERV_WINCIGANULA(const std::string& CNSCIG, const std::string& /*number*/,
                      const std::string& voucherType) {
  kerv::core::runProcedure<kerv::orders::AnnulmentParameters>(kerv::orders::kOrder, CNSCIG,
                                                              voucherType);
}

// Runs the same class as the order's window. Passing kNote is what selects the note's controls,
// reader and report.
void KERV_WINNDCANULA(const std::string& NDCCNS, const std::string& voucherType) {
  kerv::core::runProcedure<kerv::orders::AnnulmentParameters>(kerv::orders::kNote, NDCCNS,
                                                              voucherType);
}

// The texts are passed on by position, so callers by name must give the key first and the voucher
// type last.
KERV_EXPORT_TEXTS(KERV_WINCIGANULA, "Kerv:WinCIGAnula", "Anulación de Ordenes", 3, 3,
                  [](const std::vector<std::string>& t) { KERV_WINCIGANULA(t[0], t[1], t[2]); })
KERV_EXPORT_TEXTS(KERV_WINNDCANULA, "Kerv:WinNDCAnula", "Anulación de Notas", 3, 2,
                  [](const std::vector<std::string>& t) { KERV_WINNDCANULA(t[0], t[1]); })
