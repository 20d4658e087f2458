#pragma once
// The rows the header form's entries look up for the charge in the DFR buffer: each one read
// for the entry's value, the lookup primed with it and the picked row's value taken back.
#include <array>
#include <span>

#include "deferred/entry_lookup.h"
#include "platform/types/text.h"

namespace kerv::deferred {

// The form's lookups 1 to 5: agreement, agreement concept, third party, transaction, currency.
const std::array<LookupEntry, 5>& HeaderLookups();
// Its agreement rows, the first two.
std::span<const LookupEntry> HeaderAgreementLookups();

// The agreement (CNV) of a code in its buffer; whether there is one.
bool readAgreementOf(const kerv::CText<21>& code);

// The rows shown beside a charge's codes, each buffer cleared when there is none: its third
// party (PRO), its transaction (TRF) and the company's template of it (TRD).
bool readChargeThirdParty();
bool readChargeTransaction();
void readChargeTemplate();
// The three of them.
void ReadChargeRowsShown();

// The company's templates of transactions browsed from the charge's transaction (select
// request); the picked one's transaction taken into the charge.
void PickChargeTemplate();

}  // namespace kerv::deferred
