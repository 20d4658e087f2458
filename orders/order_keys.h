#pragma once
// The keys the order lifecycle hands the accounting-functions library: clock keys with the
// process-wide counter, tried again when another user took one (core/clock_key.h).
#include "outside/plimo/bank_movements.h"

namespace kerv::orders {

// MBC.CNSMBC: company and site, day, clock, counter.
plimo::KeyedAdd bankMovementKeys();
// CIGT.CNSCIGT: day, clock, counter, without company or site.
plimo::KeyedAdd globalOrderKeys();

}  // namespace kerv::orders
