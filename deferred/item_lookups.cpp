/*
 * Ties three form entries to the functions that serve them: one reads the row of the entry's
 * value, one loads that value into the lookup's buffer, and one copies the picked row's code back
 * into DFRI. They take no arguments and share the global buffers, so DFRI must hold the item being
 * edited.
 */
#include "deferred/item_lookups.h"

#include "core/record_reads.h"
#include "deferred/charge_header_lookups.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred {
namespace {

using zunel::DFRI;

bool readAgreement() { return readAgreementOf(DFRI.CONVENIO); }
void primeAgreementConcept() {
  zunel::CPTV.CONVENIO = DFRI.CONVENIO;
  // Positions count from 1: a stored "12345" is looked up as "1234".
  zunel::CPTV.CONCEPTO = kerv::sub(DFRI.CPTCONVENIO.clip(), 1, 4);
}
bool readAgreementConcept() {
  // Priming sets just two fields, so the rest of an earlier row is cleared before the read.
  zunel::CPTV.clear();
  primeAgreementConcept();
  return zunel::CPTV.get(zunel::CPTV.CPTVLLAVE) == 0;
}

void primeImputation() {
  zunel::IPF.COMPANIA = GLO::CIAUSR;
  zunel::IPF.IMPUTACION = DFRI.CPTODFR.clip();
}
void takeImputation() { DFRI.CPTODFR = zunel::IPF.IMPUTACION; }
void primeAgreement() { zunel::CNV.CONVENIO = DFRI.CONVENIO; }
void takeAgreement() { DFRI.CONVENIO = zunel::CNV.CONVENIO; }
void takeAgreementConcept() { DFRI.CPTCONVENIO = zunel::CPTV.CONCEPTO; }

}  // namespace

const std::array<LookupEntry, 3>& ItemLookups() {
  // Built on the first call and kept until the program ends, so spans over it stay valid.
  static const std::array<LookupEntry, 3> kLookups = {{
      {"?DFRI:CPTODFR", "?CallLookup", readItemImputation, primeImputation, takeImputation,
       oskup::SLCIPF},
      {"?DFRI:CONVENIO", "?CallLookup:2", readAgreement, primeAgreement, takeAgreement,
       oskim::SLCCNV},
      {"?DFRI:CPTCONVENIO", "?CallLookup:3", readAgreementConcept, primeAgreementConcept,
       takeAgreementConcept, oskim::SLCCPTVCNV},
  }};
  return kLookups;
}

std::span<const LookupEntry> ItemAgreementLookups() {
  // Counts from the end, so the agreement rows must stay last in the table.
  return std::span<const LookupEntry>(ItemLookups()).last(2);
}

bool readItemImputation() { return kerv::core::readImputation(DFRI.CPTODFR.clip()); }

}  // namespace kerv::deferred
