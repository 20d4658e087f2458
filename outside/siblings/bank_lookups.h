#pragma once
// The bank lookup of the sibling library Oskim, as the deferral lookups are made
// (outside/siblings/deferral_lookups.h): started with the select request, the chosen row is
// left in the BCO buffer with the completed response.

namespace oskim {
// "Bancos": every bank (BCO). Rights key "Oskim:BrwBCO".
void BRWBCO();
}  // namespace oskim
