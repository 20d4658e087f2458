#pragma once
// The rows the header form's entries look up for the charge in the DFR buffer: each one read
// for the entry's value, the lookup primed with it and the picked row's value taken back.
#include <array>

namespace kerv::deferred {

struct HeaderLookup {
  const char* entry;
  const char* button;  // the entry's lookup button
  bool (*found)();     // the entry's row read into its buffer
  void (*prime)();     // the lookup's buffer given the entry's value
  void (*take)();      // the picked row's value into the charge
};

// The form's lookups 1 to 5: agreement, agreement concept, third party, transaction, currency.
const std::array<HeaderLookup, 5>& HeaderLookups();

// The rows shown beside a charge's codes, each buffer cleared when there is none: its third
// party (PRO), its transaction (TRF) and the company's template of it (TRD).
bool readChargeThirdParty();
bool readChargeTransaction();
void readChargeTemplate();

}  // namespace kerv::deferred
