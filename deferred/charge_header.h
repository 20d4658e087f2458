#pragma once
// What the header form sets and checks on a charge (the DFR record) besides what the user
// types.
#include <optional>

#include "outside/zunel/records.h"
#include "platform/types/date.h"

namespace kerv::deferred {

// The defaults of a new charge: the user's company, user and group, the commercial calendar,
// normal valuation, no agreement, and the currency of the deferred-charge posting parameters
// (VCF class 'D'; blank without them). The key is the caller's.
void PrimeChargeDefaults(zunel::DFR_Record& charge);

// Whether a change from the opening copy may not be saved: a posted charge (MCPCNS) keeps every
// field; a charge with posted items keeps its amount, dates, periods, calendar and transaction,
// which its schedule is built from.
bool FrozenHeaderChanged(const zunel::DFR_Record& now, const zunel::DFR_Record& opening,
                         bool hasPostedItems);

// What the header form refuses a charge for: the message and its caption.
struct HeaderRefusal {
  const char* text;
  const char* caption;
};

// A charge spanning a closed month (SpansClosedMonth) is refused.
std::optional<HeaderRefusal> ClosedMonthsRefusal(const zunel::DFR_Record& charge);

// The checks at completion, with the screen values in the charge: no closed month spanned;
// then, its total taken from its value, a start not after its end and, on a change (the
// opening copy given), nothing frozen changed (FrozenHeaderChanged). The first refusal; without
// one the total is rounded to whole units when `wholeUnits`.
std::optional<HeaderRefusal> CheckChargeHeader(zunel::DFR_Record& charge,
                                               const zunel::DFR_Record* opening,
                                               bool hasPostedItems, bool wholeUnits);

// The last day of the charge's whole periods (AMORTIZACION, above 0) from F_INICIAL on its
// calendar.
kerv::Date ChargeEndDate(const zunel::DFR_Record& charge);

}  // namespace kerv::deferred
