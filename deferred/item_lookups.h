#pragma once
// The rows the imputation item form's entries look up for the item in the DFRI buffer: each
// one read for the entry's value, the lookup primed with it and the picked row's value taken
// back.
#include <array>
#include <span>

#include "deferred/entry_lookup.h"

namespace kerv::deferred {

// The form's lookups 1 to 3: the imputation (IPF of GLO::CIAUSR), the agreement (CNV) and the
// agreement's concept (CPTV, keyed by the concept's first four characters).
const std::array<LookupEntry, 3>& ItemLookups();
// Its agreement rows, the last two.
std::span<const LookupEntry> ItemAgreementLookups();

// The item's imputation read into its buffer; whether there is one.
bool readItemImputation();

}  // namespace kerv::deferred
