#pragma once
// The period of the inflation adjustment window, kept in the window's own period
// (core::PeriodLocals): the period picked with "?CALLLOOKUP" (the window's lookup number 1), or
// a year or month typed in "?GLO:ANO" or "?GLO:MES". A typed one names another period: first
// `dropped` runs and the numbering year is cleared, so that nothing of the period shown before
// is regenerated or booked in another; a typed period of the company is taken as the lookup
// takes it, one that is not opens the lookup, and leaving it leaves no period to run (the
// focus back on the field typed). `changed` runs after each, true when a period was taken.
#include <functional>
#include <string>

#include "core/period_choice.h"
#include "core/posting_locals.h"
#include "core/procedure.h"

namespace kerv::tools {

class AdjustmentPeriod : public core::ProcedurePart {
 public:
  AdjustmentPeriod(core::Procedure& procedure, core::PeriodLocals& period,
                   std::function<void()> dropped, std::function<void(bool taken)> changed)
      : procedure_(procedure),
        period_(period),
        dropped_(std::move(dropped)),
        changed_(std::move(changed)) {}

  ui::Level accepted() override;

 private:
  void picked();
  void typed(const std::string& control);

  core::Procedure& procedure_;
  core::PeriodLocals& period_;
  std::function<void()> dropped_;
  std::function<void(bool)> changed_;
  core::PeriodChoice choice_{procedure_};
};

}  // namespace kerv::tools
