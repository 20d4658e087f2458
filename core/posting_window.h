#pragma once
// The window procedure of the posting windows: the opening of the posting parameters, the
// working class with its title and voucher type, the closing date of the books and the choice
// of the accounting period with the period lookup and the month field. A posting window
// derives from PostingWindow instead of Procedure, declares the period lookup as its first
// lookup and hands its own texts and its list reload through the options:
//
//   class WinContFCT
//       : public core::MarkedListWindow<CommitmentRow, CommitmentQueue, core::PostingWindow> {
//    public:
//     WinContFCT() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
//       ...declare the window...
//       addLookup(oskan::SLCCPCA);                       // the period lookup
//     }
//    protected:
//     void LoadWindow() override { ClearRows(); AskPostingParameters(); ... }
//     void TakeWindowControl(const std::string& control) override { ...its own controls... }
//   };
//
// The routines work on the process-wide globals of core/posting_period.h.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/marked_list_window.h"
#include "core/period_choice.h"
#include "core/posting_period.h"
#include "core/procedure.h"
#include "platform/queue/queue.h"

namespace kerv::core {

// The texts of a posting run on the marked rows of a list (core/marked_list_window.h): the
// question "Ok para Continuar ?", the refusals captioned "Contabilizacion No Realizada" with
// the focus on the class list.
MarkedRunTexts postingRunTexts(std::string noneMarked, std::string classControl = "?GLO:CLASE");

struct PostingWindowOptions {
  // The window's title texts and voucher type column for SetClass.
  PostingClass postingClass;
  // Reloads the window's list after the period lookup; unset: the window has no list to load.
  std::function<void()> reloadList;
  std::string periodLookupButton = "?CALLLOOKUP:2";
  int periodLookup = 1;  // the lookup number of the period lookup
  std::string monthField = "?GLO:MES";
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

  // The opening of the posting parameters: GLO::TREG 0, the period and GLO::ANOCNT blank,
  // automatic numbering, the class choice, SetClass and the closing date.
  void AskPostingParameters();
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
