#pragma once
// FN_CREARDFR: creates, regenerates (request 1 or 2) or deletes (request 3) one deferred
// charge with its periods and items from the lines of its transaction type. Exported under
// its bare name.
//
// Everything is read and built first, the item forms of the first month answered, and only
// then is the charge written, in one unit over DFR, DFRP, DFRI and FCT: its header, its old
// periods and items replaced by the new ones. A cancelled form or a failure writes nothing;
// a charge with a posted item (or posted itself) is never regenerated or deleted. Failures go
// to the process error log, which the caller empties before and shows after.
#include "deferred/records.h"

namespace kerv::deferred {

void FN_CREARDFR(GDFR_Group& GDFR);

}  // namespace kerv::deferred
