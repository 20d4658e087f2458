#pragma once
// What the header form sets and checks on a charge (the DFR record) besides what the user
// types.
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

// The last day of the charge's whole periods (AMORTIZACION, above 0) from F_INICIAL on its
// calendar.
kerv::Date ChargeEndDate(const zunel::DFR_Record& charge);

}  // namespace kerv::deferred
