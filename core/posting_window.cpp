#include "core/posting_window.h"

#include <utility>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::core {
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
    : Procedure(std::move(key), std::move(title)),
      options_(std::move(options)),
      period_(*this, options_.periodLookup) {}

void PostingWindow::AskPostingParameters() {
  GLO::TREG = 0;
  GLO::ANO.clear();
  GLO::MES.clear();
  GLO::ANOCNT.clear();
  GLO::MODONUM = "Automatico";
  ApplyClassChoice(options_.postingClass.classControl);
  SetPostingClass();
  ReadClosingDate();
}

void PostingWindow::SetPostingClass() {
  SetClass(window(), options_.postingClass, [this] { EndProcedure(); });
}

void PostingWindow::ReadClosingDate() { core::ReadClosingDate(); }

bool PostingWindow::TakePostingControl(std::string_view control) {
  const std::string& classList = options_.postingClass.classControl;
  if (control == options_.periodLookupButton) {
    PickPeriod();
  } else if (control == options_.monthField) {
    MonthAccepted();
  } else if (control == classList) {
    window().update(classList);
    SetPostingClass();
  } else {
    return false;
  }
  return true;
}

void PostingWindow::PickPeriod() {
  Update();
  period_.pick([] { zunel::CPC.MES = GLO::MES; }, [] { GLO::MES = zunel::CPC.MES; });
  Reset(true);
  TakePeriod();
  if (options_.reloadList) options_.reloadList();
  window().display();
}

void PostingWindow::MonthAccepted() {
  window().update(options_.monthField);
  if (GLO::MES.blank()) return;
  zunel::CPC.MES = GLO::MES;
  if (!period_.findOrPick([] { GLO::MES = zunel::CPC.MES; })) {
    window().setFocus(options_.monthField);
    return;
  }
  Reset(true);
  TakePeriod();
  window().display();
}

void PostingWindow::TakePeriod() {
  GLO::ANO = zunel::CPC.ANO;
  GLO::F_I = zunel::CPC.F_FINAL;
  GLO::ANOCNT = zunel::CPC.ANO;
  SetPostingClass();
}

ui::Level PostingWindow::TakeAccepted() {
  const ui::Level level = Procedure::TakeAccepted();
  const std::string control = ui::nameKey(event().control);
  if (!TakePostingControl(control)) TakeWindowControl(control);
  window().display();
  return level;
}

}  // namespace kerv::core
