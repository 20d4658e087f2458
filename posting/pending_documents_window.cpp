/*
 * Declares the class list, its name and the buttons, and keeps the displayed name in step with
 * GLO::CLASE, both on opening and after a pick.
 */
#include "posting/pending_documents_window.h"

#include <utility>

#include "core/help_button.h"
#include "outside/zunel/globals.h"

namespace kerv::posting {
namespace {

// TakeAccepted compares this with the result of ui::nameKey, so it must be spelled in the form
// nameKey returns.
constexpr const char* kClassList = "?GLO:CLASE";

}  // namespace

void PendingDocumentsWindow::DeclareClassChoice() {
  window().choice(kClassList, GLO::CLASE, "Pagar|Cobrar").dropDown(true).prompt("Compromiso por :");
}

void PendingDocumentsWindow::DeclareClassName() { window().string("?LOC:CLASE", clase_, "@s6"); }

void PendingDocumentsWindow::DeclareCloseAndHelp(std::string close, std::string closeText,
                                                 std::string help, std::string helpText) {
  window().button(close, std::move(closeText)).secure();
  window().button(std::move(help), std::move(helpText)).secure();
  // The name is moved only here, after the button has used it.
  setCloseButton(std::move(close));
}

void PendingDocumentsWindow::LoadWindow() {
  ApplyClassChoice(kClassList);
  ShowClass();
}

ui::Level PendingDocumentsWindow::TakeAccepted() {
  const ui::Level level = Procedure::TakeAccepted();
  const std::string control = ui::nameKey(event().control);
  if (control == kClassList) {
    // Comes first because ShowClass and ClassChanged depend on the class just picked.
    window().update(kClassList);
    ShowClass();
    ClassChanged();
  } else if (control == "?HELP") {
    core::showHelp(key());
  }
  return level;
}

void PendingDocumentsWindow::ShowClass() {
  // Anything but "C", a blank included, shows "Pagar".
  clase_ = GLO::CLASE.clip() == "C" ? "Cobrar" : "Pagar";
  ShowWindow();
}

}  // namespace kerv::posting
