#pragma once
// A charge whose header the header form saved changed, its periods and items built again by
// FN_CREARDFR with the form's request: the process error log emptied and headed with the
// process, the date, the user and the company, and opened for the user when the regeneration
// recorded a failure below that heading.
#include <functional>

#include "outside/zunel/records.h"

namespace kerv::deferred {

void RegenerateFromHeader(const zunel::DFR_Record& charge, int request);

// The header form opened with the request on the charge in the DFR buffer; a header it saved
// changed is regenerated as above, and then `readAgain` reads the lists again. Its response.
int RunHeaderForm(int request, const std::function<void()>& readAgain);

}  // namespace kerv::deferred
