#pragma once
// The items of a charge rebuilt from its first month, as the user enters them (period mode):
// the items that carry the charge (by rate until they take 100 %, by value until they take the
// month's value, or one), then the counterpart, of the opposite nature. The set is repeated
// over every later month with that month's value, each item keeping its rate or its share of
// the month, every counterpart of the nature opposite to its charge item; the items are then
// numbered by date over the whole charge, without periods. Each first-month item and its
// copies add up to its share of the charge (its rate, its part of the first month), its last
// month taking what is left; items that take the whole month share the amount exactly.
//
// Everything is held in memory and written in one unit at the end, the old items replaced: a
// charge without amount is left alone; a posted item, a charge without days, a cancelled first
// item or counterpart, or a failed write keeps the old items, with a message.
namespace kerv::deferred {

// The charge in the DFR buffer, as the header form saved it. True when the new items were
// written.
bool RegenerateByPeriod();

}  // namespace kerv::deferred
