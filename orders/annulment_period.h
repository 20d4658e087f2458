#pragma once
// The period of an annulment in its parameter window (orders/win_annulment_parameters.h): a
// month typed in "?GLO:MES" (with the year of "?GLO:ANO") that is a period of the company, or
// the period picked with the button "?CALLLOOKUP" (the window's lookup number 1), gives the
// period globals its year (GLO::ANO) and last day (GLO::F_I), a picked one its numbering year
// (GLO::ANOCNT) too; a typed month that is no period opens the lookup, and a cancelled lookup
// leaves the focus on the month. For a document the annulment reverses, the closing date is
// read again: a company without one annuls up to the last day of the period's year.
#include <functional>

#include "core/period_choice.h"
#include "core/procedure.h"

namespace kerv::orders {

class AnnulmentPeriod : public core::ProcedurePart {
 public:
  AnnulmentPeriod(core::Procedure& procedure, std::function<bool()> annullable)
      : procedure_(procedure), annullable_(std::move(annullable)) {}

  ui::Level accepted() override;

 private:
  void monthTyped();
  void picked();
  void take(bool picked);

  core::Procedure& procedure_;
  std::function<bool()> annullable_;
  core::PeriodChoice period_{procedure_};
};

}  // namespace kerv::orders
