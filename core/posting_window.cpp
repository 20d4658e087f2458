/*
 * Gives posting windows their common controls and the handling of class, month and period. The
 * Declare methods bind controls straight to the posting globals, and AskPostingParameters sets the
 * starting values. Accepted controls arrive in TakeAccepted: TakePostingControl handles the shared
 * ones and the rest go to TakeWindowControl. A chosen period passes through the CPC buffer into
 * the globals, after which the class and voucher type are worked out again.
 */
#include "core/posting_window.h"

#include <utility>

#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::core {
namespace {

constexpr const char* kMonthField = "?GLO:MES";

}  // namespace

MarkedRunTexts postingRunTexts(std::string noneMarked, std::string classControl) {
  return {.noneMarked = std::move(noneMarked),
          .cancelled = "Cancelado en Generacion ",
          .question = "Ok para Continuar ?",
          .questionCaption = "Inicio de Contabilizacion",
          .declined = "Contabilizacion no Continuada ",
          .refusalCaption = "Contabilizacion No Realizada",
          .refusalFocus = std::move(classControl)};
}

PostingWindow::PostingWindow(std::string key, std::string title, PostingWindowOptions options)
    : Procedure(std::move(key), std::move(title)), options_(std::move(options)), period_(*this) {
  // Registered here, ahead of anything a derived constructor adds, because period_ uses lookup
  // number 1 by default.
  addLookup(oskan::SLCCPCA);
}

void PostingWindow::DeclareClassChoice(std::string prompt, ui::VarRef className) {
  if (className) window().string("?LOC:CLASE", std::move(className), "@s10");
  window()
      .choice(options_.postingClass.classControl, GLO::CLASE, "Pagar|Cobrar")
      .prompt(std::move(prompt));
  DeclarePeriodLookup();
}

void PostingWindow::DeclarePeriodLookup() {
  window().string("?GLO:FCIERRE", GLO::FCIERRE, "@d6.");
  window().button(kPeriodLookupButton, "...").secure();
}

void PostingWindow::DeclareVoucher(const std::optional<PostingModeChoice>& mode, ModeAt at) {
  window().entry("?GLO:COMPROBANTE", GLO::COMPROBANTE, "@s20").prompt("Comprobante :").secure();
  if (mode && at == ModeAt::BeforeDescription) DeclarePostingMode(*mode);
  // Bound to the CBT record buffer, so it shows the voucher type row last read there.
  window().string("?CBT:DESCRIPCION", zunel::CBT.DESCRIPCION, "@s45");
  if (mode && at == ModeAt::AfterDescription) DeclarePostingMode(*mode);
}

void PostingWindow::DeclarePostingMode(const PostingModeChoice& mode) {
  window()
      .choice(mode.control, mode.value, "PreContabilización|Contabilización")
      .prompt("Tipo Contabilización :");
}

void PostingWindow::DeclarePostingDate(const PostingDateOptions& options) {
  ui::Window& w = window();
  w.entry("?GLO:F_I", GLO::F_I, "@d6.").prompt("Fecha Contable :").secure();
  w.button("?BUTTON5", options.calendarText).secure();
  addCalendarButton("?BUTTON5", GLO::F_I);
  if (options.mode) DeclarePostingMode(*options.mode);
  w.entry("?GLO:ANO", GLO::ANO, "@s4")
      .prompt("Periodo Contable :")
      .setReadOnly(options.periodReadOnly)
      .secure();
  w.entry(kMonthField, GLO::MES, "@s2").setReadOnly(options.periodReadOnly).secure();
}

void PostingWindow::DeclareRunButtons(std::string runText, RunProgress progress) {
  ui::Window& w = window();
  w.button("?OKBUTTON", std::move(runText), "Aceptar.ICO").secure();
  if (progress == RunProgress::BesideRun) w.progress("?GLO:TREG", 0, 100).bind(GLO::TREG);
  w.button("?CLOSE", "Salir", "Exits.ico").secure();
}

void PostingWindow::AskPostingParameters() {
  GLO::TREG = 0;
  ClearPeriod();
  GLO::MODONUM = "Automatico";
  ApplyClassChoice(options_.postingClass.classControl);
  // Reads GLO::CLASE and fills GLO::COMPROBANTE; without a voucher type it ends the procedure.
  SetPostingClass();
  ReadClosingDate();
}

void PostingWindow::ClearPeriod() {
  GLO::ANO.clear();
  GLO::MES.clear();
  GLO::ANOCNT.clear();
}

void PostingWindow::SetPostingClass() {
  SetClass(window(), options_.postingClass, [this] { EndProcedure(); });
}

// The qualifier is needed: without it the name would find this method and call itself.
void PostingWindow::ReadClosingDate() { core::ReadClosingDate(); }

// Returns true when the control was one of the shared ones, which keeps TakeAccepted from passing
// it on.
bool PostingWindow::TakePostingControl(std::string_view control) {
  const std::string& classList = options_.postingClass.classControl;
  if (control == kPeriodLookupButton) {
    PickPeriod();
  } else if (control == kMonthField) {
    MonthAccepted();
  } else if (control == classList) {
    // Brings the newly chosen class into its variable first; SetPostingClass would otherwise work
    // from the previous one.
    window().update(classList);
    SetPostingClass();
  } else {
    return false;
  }
  return true;
}

void PostingWindow::PickPeriod() {
  // Copies the typed month into GLO::MES, which the lookup then starts from.
  Update();
  period_.pick([] { zunel::CPC.MES = GLO::MES; }, [] { GLO::MES = zunel::CPC.MES; });
  Reset(true);
  TakePeriod();
  if (options_.periodPicked) options_.periodPicked();
  window().display();
}

void PostingWindow::MonthAccepted() {
  window().update(kMonthField);
  // A blank month is accepted without a lookup, so the user can leave the field empty.
  if (GLO::MES.blank()) return;
  // Only the month of the key is set; the company and year are those already in the CPC buffer,
  // unlike findTyped, which primes all three.
  zunel::CPC.MES = GLO::MES;
  if (!period_.findOrPick([] { GLO::MES = zunel::CPC.MES; })) {
    // Reached when no period matched and none was picked: the other globals keep their values and
    // the user returns to the month.
    window().setFocus(kMonthField);
    return;
  }
  Reset(true);
  TakePeriod();
  window().display();
}

void PostingWindow::TakePeriod() {
  GLO::ANO = zunel::CPC.ANO;
  // The accounting date becomes the period's last day. ValidatePostingPeriod accepts it, since
  // only a date after F_FINAL counts as outside.
  GLO::F_I = zunel::CPC.F_FINAL;
  GLO::ANOCNT = zunel::CPC.ANO;
  // GLO::MES is not set here; the callers take the month themselves.
  SetPostingClass();
}

ui::Level PostingWindow::TakeAccepted() {
  // The base class handles the event first, and its level is what the caller gets whatever the
  // handlers below do.
  const ui::Level level = Procedure::TakeAccepted();
  const std::string control = ui::nameKey(event().control);
  if (!TakePostingControl(control)) TakeWindowControl(control);
  window().display();
  return level;
}

}  // namespace kerv::core
