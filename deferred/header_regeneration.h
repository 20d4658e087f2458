#pragma once
// A charge whose header the header form saved changed, its periods and items built again by
// FN_CREARDFR with the form's request: the process error log emptied and headed with the
// process, the date, the user and the company, and opened for the user when the regeneration
// recorded a failure below that heading.
#include "outside/zunel/records.h"

namespace kerv::deferred {

void RegenerateFromHeader(const zunel::DFR_Record& charge, int request);

}  // namespace kerv::deferred
