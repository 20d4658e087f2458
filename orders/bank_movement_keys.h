#pragma once
// The keys of the bank movements the order lifecycle asks the accounting-functions library to
// make (MBC.CNSMBC): from the clock with the company and site, tried again when another user
// took the key.
#include "outside/plimo/bank_movements.h"

namespace kerv::orders {

plimo::KeyedAdd movementKeys();

}  // namespace kerv::orders
