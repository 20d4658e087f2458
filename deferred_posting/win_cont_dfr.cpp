/*
 * Drives two posting windows from one class, one for deferred charges and one for their
 * instalments, with a Twin holding what differs. LoadWindow sets the class and numbering defaults,
 * and picking a period refreshes the numbering controls. The run button copies the screen into the
 * variables, has the period validated and, if that passes, calls RunPendingPosting. That counts
 * the pending work, asks for confirmation, starts the report matching the twin and mode, and reads
 * the outcome from GLOBALRESPONSE.
 */
#include "deferred_posting/win_cont_dfr.h"

#include <string>

#include "core/automatic_numbering.h"
#include "core/exports.h"
#include "core/posting_period.h"
#include "core/posting_window.h"
#include "core/procedure.h"
#include "deferred_posting/pending_deferred.h"
#include "deferred_posting/rpt_contable_dfr.h"
#include "deferred_posting/rpt_precontable_dfri.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::deferred_posting {
namespace {

constexpr const char* kClassDisplay = "?GLO:CLASE";

// What tells the twins apart.
struct Twin {
  // voucherType is a pointer to member: it selects which VCF field supplies the voucher type,
  // COMPROBANTE for charges and CBTE_CUOTA for instalments, so the shared window code needs no
  // branch for it.
  const char* key;
  const char* title;
  const char* runButton;
  CText<21> zunel::VCF_Record::*voucherType;
  bool instalments;
  const char* nothingPending;
  const char* nothingPendingCaption;
};

const Twin kCharges{"Kerv:WinContDFR",
                    "Contabilizacion de Diferidos",
                    "Realizar Contabilizacion",
                    &zunel::VCF_Record::COMPROBANTE,
                    false,
                    "No existen Diferidos Para Contabilizacion en el Periodo ",
                    "Contabilización de Diferidos"};
const Twin kInstalments{"Kerv:WinContDFRI",
                        "Generación Cuotas de Diferidos",
                        "Generación de Cuotas",
                        &zunel::VCF_Record::CBTE_CUOTA,
                        true,
                        "No existen Cuotas Para Contabilizacion en el Periodo ",
                        "Cuotas de Diferidos"};

class WinContDeferred : public core::PostingWindow {
 public:
  // The options are built while the base is still under construction, before twin_ is set. That is
  // why postingOptions is static and takes the twin as an argument; this is merely stored there
  // for a later call and must not be used yet.
  explicit WinContDeferred(const Twin& twin)
      : PostingWindow(twin.key, twin.title, postingOptions(twin, this)), twin_(twin) {
    declareWindow();
  }

 protected:
  // The order matters: the period is cleared before SetNumberingControls looks at GLO::ANOCNT, and
  // GLO::CLASE is set before SetPostingClass uses it. The mode starts at 'P', so a run without
  // further choice is a pre-posting.
  void LoadWindow() override {
    ClearPeriod();
    GLO::MODONUM = "Automatico";
    LOC.CLASE = "Diferidos";
    GLO::CLASE = "D";
    SetPostingClass();  // the voucher type of class 'D' for this window; none ends the procedure
    SetNumberingControls();
    core::ReadClosingDate({"Indique parametros Contables", "", ui::Icon::Information});
    LOC.TIPOCONT = "P";
    window().control("?LOC:TIPOCONT").select(1);
    window().setFocus("?LOC:TIPOCONT");
    window().display();
  }

  void TakeWindowControl(const std::string& control) override {
    if (control != "?OKBUTTON") return;
    // Brings the typed values into the variables first; otherwise the check and the run would work
    // on the old ones. The posting is passed as a callback, so it starts only when the validation
    // calls it.
    Update();
    core::ValidatePostingPeriod(window(), periodCheck(), [this] { RunPendingPosting(); });
  }

 private:
  static core::PostingWindowOptions postingOptions(const Twin& twin, WinContDeferred* self) {
    core::PostingClass cls{twin.title, twin.title, twin.title, twin.voucherType, {}, kClassDisplay};
    cls.noVoucherType = {"Indique Comprobante en Parametros", "Revise", ui::Icon::Question};
    return {.postingClass = cls, .periodPicked = [self] { self->SetNumberingControls(); }};
  }

  // Starts from the default check and changes parts of it: a document number is required as well,
  // the chosen period is not rewritten, and the messages share the information icon. A refusal
  // puts the focus on the class field.
  static core::PostingPeriodCheck periodCheck() {
    core::PostingPeriodCheck check;
    check.requiredFields = core::kStandardRequiredFields | core::kRequireDocumentNumber;
    check.rewritePeriod = false;
    for (core::PostingMessage& m : check.messages) m.icon = ui::Icon::Information;
    check.question = {"Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar",
                      "Revise", ui::Warning};
    check.refusalFocus = kClassDisplay;
    return check;
  }

  void declareWindow() {
    ui::Window& w = window();
    w.entry("?LOC:CLASE", LOC.CLASE, "@s10").prompt("Compromiso por :").secure();
    w.string(kClassDisplay, GLO::CLASE, "@s10");
    DeclarePeriodLookup();
    DeclareVoucher(core::PostingModeChoice{"?LOC:TIPOCONT", LOC.TIPOCONT},
                   twin_.instalments ? ModeAt::BeforeDescription : ModeAt::AfterDescription);
    w.entry("?GLO:NRODOCTO", GLO::NRODOCTO, "@s20").prompt("Documento :").secure();
    w.button("?BUTTON7", "...").hide().secure();
    DeclarePostingDate({.calendarText = "C", .periodReadOnly = true});
    DeclareRunButtons(twin_.runButton, RunProgress::BesideRun);
  }

  // The run button only once a period is picked; the voucher type and document number are
  // never typed: the report numbers at posting time.
  void SetNumberingControls() {
    window().setTitle(twin_.title);  // the class 'D' has no title of its own
    core::ShowAutomaticNumbering(window(), GLO::NRODOCTO, !GLO::ANOCNT.blank());
  }

  // The pending work of the window, counted; asked; the report run.
  void RunPendingPosting() {
    const core::MarkedRunTexts texts = core::postingRunTexts("");
    // The shared way out for nothing pending, a declined question and a cancelled run: show the
    // message, then put the focus back on the class field.
    const auto refuse = [this](std::string_view text, std::string_view caption) {
      ui::message(text, caption, ui::Icon::Information, ui::OK, ui::OK);
      window().setFocus(kClassDisplay);
    };
    // Counting comes before the question, so the user is not asked to confirm an empty run. The
    // period is appended to the text, for example "... en el Periodo 2024  03".
    if (CountPendingDeferred(twin_.instalments) <= 0) {
      return refuse(std::string(twin_.nothingPending) + GLO::ANO.clip() + "  " + GLO::MES.clip(),
                    twin_.nothingPendingCaption);
    }
    if (ui::message(texts.question, texts.questionCaption, ui::Warning, ui::OK | ui::No, ui::OK) !=
        ui::OK) {
      return refuse(texts.declined, texts.refusalCaption);
    }
    // Any mode but 'P' counts as posting for the charges. The instalment report gets the mode
    // itself and decides on its own.
    const bool posting = clip(LOC.TIPOCONT.view()) != "P";
    if (twin_.instalments) {
      KERV_RPTPRECONTABLEDFRI(LOC.TIPOCONT.view());
    } else if (posting) {
      KERV_RPTCONTABLEDFR();
    } else {
      KERV_RPTPRECONTABLEDFR();
    }
    // Read straight after the report returns, before another procedure can overwrite the global
    // response.
    Response = GLOBALRESPONSE;
    if (Response == ui::RequestCompleted) {
      GLO::TREG = 0;
      window().display();
    } else {
      refuse(texts.cancelled, texts.refusalCaption);
    }
    // Only a real posting of charges passes its outcome on as this window's response, a cancelled
    // one included; pre-postings and instalment runs skip this.
    if (!twin_.instalments && posting) SetResponse(Response);
  }

  // A reference is enough because both twins are namespace constants that outlive any window.
  const Twin& twin_;
  struct Locals {
    Text<10> CLASE;
    Text<1> TIPOCONT;
  } LOC;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_WINCONTDFR() {
  kerv::core::runProcedure<kerv::deferred_posting::WinContDeferred>(
      kerv::deferred_posting::kCharges);
}
void KERV_WINCONTDFRI() {
  kerv::core::runProcedure<kerv::deferred_posting::WinContDeferred>(
      kerv::deferred_posting::kInstalments);
}

KERV_EXPORT(KERV_WINCONTDFR, "Kerv:WinContDFR", "Contabilizacion de Diferidos", 5,
            [] { KERV_WINCONTDFR(); })
KERV_EXPORT(KERV_WINCONTDFRI, "Kerv:WinContDFRI", "Generación Cuotas de Diferidos", 5,
            [] { KERV_WINCONTDFRI(); })
