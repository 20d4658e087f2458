#pragma once
// The window procedure of the posting windows: the opening of the posting parameters, the
// working class with its title and voucher type, the closing date of the books and the choice
// of the accounting period with the period lookup (its lookup number 1) and the month field.
// A posting window derives from PostingWindow instead of Procedure, hands its own texts and
// its list reload through the options and declares the posting controls with the Declare
// helpers where its layout puts them, its own controls between them:
//
//   class WinContFCT
//       : public core::MarkedListWindow<CommitmentRow, CommitmentQueue, core::PostingWindow> {
//    public:
//     WinContFCT() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
//       DeclareClassChoice("Compromisos por :", LOC.CLASE);
//       DeclareVoucher(core::PostingModeChoice{"?LOC:TIPO_CONT", LOC.TIPO_CONT},
//                      ModeAt::BeforeDescription);
//       ...the sheet and the list...
//       DeclarePostingDate();
//       DeclareRunButtons("Realizar Contabilizacion");
//     }
//    protected:
//     void LoadWindow() override { ClearRows(); AskPostingParameters(); ... }
//     void TakeWindowControl(const std::string& control) override { ...its own controls... }
//   };
//
// The routines work on the process-wide globals of core/posting_period.h.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/marked_list_window.h"
#include "core/period_choice.h"
#include "core/posting_period.h"
#include "core/procedure.h"
#include "platform/queue/queue.h"
#include "platform/ui/value.h"

namespace kerv::core {

// The texts of a posting run on the marked rows of a list (core/marked_list_window.h): the
// question "Ok para Continuar ?", the refusals captioned "Contabilizacion No Realizada" with
// the focus on the class list.
MarkedRunTexts postingRunTexts(std::string noneMarked, std::string classControl = "?GLO:CLASE");

// The button of the period lookup.
inline constexpr const char* kPeriodLookupButton = "?CALLLOOKUP:2";

struct PostingWindowOptions {
  // The window's title texts and voucher type column for SetClass.
  PostingClass postingClass;
  // What the window does after the period lookup (its list reloaded); unset: nothing.
  std::function<void()> periodPicked;
};

// The choice "Tipo Contabilización" of a posting window, pre-posting or posting: its control
// and the window's variable.
struct PostingModeChoice {
  std::string control;
  ui::VarRef value;
};

// The posting date and the period (DeclarePostingDate).
struct PostingDateOptions {
  std::string calendarText;  // the calendar button's; blank: the calendar's icon
  // The mode choice where the window places it, between the date and the period.
  std::optional<PostingModeChoice> mode = std::nullopt;
  bool periodReadOnly = false;
};

class PostingWindow : public Procedure {
 public:
  PostingWindow(std::string key, std::string title, PostingWindowOptions options);

 protected:
  // An accepted control: the posting controls here, the others in TakeWindowControl; then the
  // window is redisplayed.
  ui::Level TakeAccepted() override;
  // The window's own accepted controls (control name as ui::nameKey gives it).
  virtual void TakeWindowControl(const std::string& /*control*/) {}

  // Where a window places the mode choice among its voucher's controls.
  enum class ModeAt { BeforeDescription, AfterDescription };
  // Whether the run button has the progress of the run (GLO::TREG) beside it.
  enum class RunProgress { None, BesideRun };

  // The declaration of the posting controls, each secured where the rights decide its use.
  // The class list "Pagar|Cobrar" with its prompt, after the class name ("?LOC:CLASE") when the
  // window shows one; then DeclarePeriodLookup.
  void DeclareClassChoice(std::string prompt, ui::VarRef className = {});
  // The closing date of the books and the period lookup button.
  void DeclarePeriodLookup();
  // The voucher type entry and its description, with the mode choice where the window puts
  // it (a window without one there places it with DeclarePostingDate).
  void DeclareVoucher(const std::optional<PostingModeChoice>& mode = std::nullopt,
                      ModeAt at = ModeAt::BeforeDescription);
  // The posting date with its calendar button ("?BUTTON5"), then the year and month of the
  // period.
  void DeclarePostingDate(const PostingDateOptions& options = {});
  // The run button with its text, and the close button.
  void DeclareRunButtons(std::string runText, RunProgress progress = RunProgress::None);

  // The opening of the posting parameters: GLO::TREG 0, ClearPeriod, automatic numbering, the
  // class choice, SetClass and the closing date.
  void AskPostingParameters();
  // No period picked yet: GLO::ANO, GLO::MES and GLO::ANOCNT blank.
  static void ClearPeriod();
  // The title, class and voucher type from GLO::CLASE (core::SetClass); a class without a
  // voucher type ends the procedure.
  void SetPostingClass();
  // GLO::FCIERRE := the company's closing date (VCT); without one, the message "Indique
  // parametros Contables" and a date before every period, so that every run is refused until
  // the company has a closing date.
  void ReadClosingDate();
  // The period lookup button, the month field and the class list of the window; false for
  // any other control.
  bool TakePostingControl(std::string_view control);

 private:
  void DeclarePostingMode(const PostingModeChoice& mode);
  // The period the user picks with the lookup; the list reloaded.
  void PickPeriod();
  // A typed month: its period of the year held, or the one the user picks; the list is not
  // reloaded.
  void MonthAccepted();
  // The picked period's year and last day into the globals, then SetClass.
  void TakePeriod();

  PostingWindowOptions options_;
  PeriodChoice period_;
};

}  // namespace kerv::core
