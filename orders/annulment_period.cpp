/*
 * Turns a typed or picked month into the period globals. Both paths leave the chosen period in the
 * CPC buffer and end in take(), which copies it to the globals and redraws the window. A typed
 * month that finds no period stops before that, so the year and date keep their earlier values.
 */
#include "orders/annulment_period.h"

#include "core/posting_period.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/number_text.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::orders {

using zunel::CPC;

ui::Level AnnulmentPeriod::accepted() {
  const std::string control = ui::nameKey(procedure_.event().control);
  if (control == "?GLO:MES") {
    monthTyped();
  } else if (control == "?CALLLOOKUP") {
    picked();
  }
  return ui::Level::Benign;
}

void AnnulmentPeriod::monthTyped() {
  procedure_.window().update();
  if (GLO::MES.blank()) return;
  if (!period_.findTyped(GLO::ANO.view(), GLO::MES.view(), [] { GLO::MES = CPC.MES; })) {
    procedure_.window().setFocus("?GLO:MES");
    return;
  }
  take(false);
}

void AnnulmentPeriod::picked() {
  period_.pick([] { core::PeriodChoice::prime(GLO::ANO.view(), GLO::MES.view()); },
               [] { GLO::MES = CPC.MES; });
  take(true);
}

void AnnulmentPeriod::take(bool picked) {
  GLO::ANO = CPC.ANO;
  GLO::F_I = CPC.F_FINAL;
  // A typed month leaves GLO::ANOCNT as it was.
  if (picked) GLO::ANOCNT = CPC.ANO;
  if (annullable_()) {
    const auto year = parseInteger(clip(left(GLO::ANO.view())));
    // GLO::ANO already holds the chosen period's year here: "2024" gives 31 December 2024, and
    // text that is no number gives 0.
    core::ReadClosingDate({"Indique parametros", "", ui::Icon::Information},
                          year ? makeDate(12, 31, static_cast<int>(*year)) : 0);
  }
  procedure_.window().display();
}

}  // namespace kerv::orders
