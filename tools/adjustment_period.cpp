/*
 * Sends an accepted control either to the lookup or to the check of a typed year or month. Both
 * paths finish their work on period_ before changed_ tells the window the outcome.
 */
#include "tools/adjustment_period.h"

#include "outside/zunel/tables.h"

namespace kerv::tools {

ui::Level AdjustmentPeriod::accepted() {
  const std::string control = ui::nameKey(procedure_.event().control);
  if (control == "?CALLLOOKUP") {
    picked();
  } else if (control == "?GLO:ANO" || control == "?GLO:MES") {
    typed(control);
  }
  return ui::Level::Benign;
}

void AdjustmentPeriod::picked() {
  choice_.pick([this] { zunel::CPC.ANO = period_.ANO; }, [this] { period_.takePeriod(); });
  changed_(true);
}

void AdjustmentPeriod::typed(const std::string& control) {
  procedure_.window().update(control);
  // Runs before the search, so results are dropped even when no period is found.
  dropped_();
  period_.ANOCNT.clear();
  const bool taken =
      choice_.findTyped(period_.ANO.view(), period_.MES.view(), [this] { period_.takePeriod(); });
  if (taken) period_.takePeriod();
  changed_(taken);
  if (!taken) procedure_.window().setFocus(control);
}

}  // namespace kerv::tools
