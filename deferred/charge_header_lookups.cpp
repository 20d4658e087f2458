/*
 * Supplies the header form with its code lookups and reads the rows behind a charge's codes. For
 * each lookup entry a read function tells whether the typed code exists, a prime function puts the
 * code in the other table's buffer before its selection procedure, and a take function copies the
 * chosen code back to DFR. The shared buffers are the only link between these steps, so a chosen
 * row must be taken before its buffer is read into again.
 */
#include "deferred/charge_header_lookups.h"

#include "core/record_reads.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/request.h"

namespace kerv::deferred {
namespace {

using zunel::DFR;

bool readAgreement() { return readAgreementOf(DFR.CONVENIO); }
// An agreement concept is keyed by agreement and concept together, so CONVENIO must be settled in
// DFR before the concept is checked.
bool readAgreementConcept() {
  zunel::CPTV.clear();
  zunel::CPTV.CONVENIO = DFR.CONVENIO;
  zunel::CPTV.CONCEPTO = DFR.CPTCONVENIO.clip();
  return zunel::CPTV.get(zunel::CPTV.CPTVLLAVE) == 0;
}
bool readCurrency() {
  zunel::MND.clear();
  zunel::MND.MONEDA = DFR.MONEDA;
  return zunel::MND.get(zunel::MND.MNDLLAVE) == 0;
}

void primeAgreement() { zunel::CNV.CONVENIO = DFR.CONVENIO; }
void takeAgreement() { DFR.CONVENIO = zunel::CNV.CONVENIO; }
void primeAgreementConcept() {
  zunel::CPTV.CONVENIO = DFR.CONVENIO;
  zunel::CPTV.CONCEPTO = DFR.CPTCONVENIO.clip();
}
void takeAgreementConcept() { DFR.CPTCONVENIO = zunel::CPTV.CONCEPTO; }
void primeThirdParty() { zunel::PRO.IDTERCERO = DFR.IDTERCERO; }
void takeThirdParty() { DFR.IDTERCERO = zunel::PRO.IDTERCERO; }
void primeTransaction() {
  zunel::TRF.COMPANIA = GLO::CIAUSR;
  zunel::TRF.TRANSACCION = DFR.TRANSACCION;
}
void takeTransaction() { DFR.TRANSACCION = zunel::TRF.TRANSACCION; }
void primeCurrency() { zunel::MND.MONEDA = DFR.MONEDA; }
void takeCurrency() { DFR.MONEDA = zunel::MND.MONEDA; }

// The company's row of the charge's transaction in `table` (TRF or TRD), cleared when there is
// none; whether there is one.
template <class Table, class Key>
bool readByTransaction(Table& table, const Key& key) {
  // Clearing first keeps fields of an earlier row out of the search, and clearing after a miss
  // removes the key just set.
  table.clear();
  table.COMPANIA = GLO::CIAUSR;
  table.TRANSACCION = DFR.TRANSACCION;
  if (table.get(key) == 0) return true;
  table.clear();
  return false;
}

}  // namespace

const std::array<LookupEntry, 5>& HeaderLookups() {
  // The two agreement entries must stay in front, because HeaderAgreementLookups takes them by
  // position. Being static, the array outlives the call, so the reference and the span over it
  // stay valid.
  static const std::array<LookupEntry, 5> kLookups = {{
      {"?DFR:CONVENIO", "?CALLLOOKUP:4", readAgreement, primeAgreement, takeAgreement,
       oskim::SLCCNV},
      {"?DFR:CPTCONVENIO", "?CALLLOOKUP:5", readAgreementConcept, primeAgreementConcept,
       takeAgreementConcept, oskim::SLCCPTVCNV},
      {"?DFR:IDTERCERO", "?CALLLOOKUP", readChargeThirdParty, primeThirdParty, takeThirdParty,
       oskel::SLCPRO},
      {"?DFR:TRANSACCION", "?CALLLOOKUP:2", readChargeTransaction, primeTransaction,
       takeTransaction, oskup::SLCTRF},
      {"?DFR:MONEDA", "?CALLLOOKUP:3", readCurrency, primeCurrency, takeCurrency, oskel::BRWMND},
  }};
  return kLookups;
}

std::span<const LookupEntry> HeaderAgreementLookups() {
  return std::span<const LookupEntry>(HeaderLookups()).first(2);
}

// Takes the code as a parameter, so a code other than the one in DFR can be checked too. After a
// miss the buffer is not cleared, so callers must go by the result.
bool readAgreementOf(const kerv::CText<21>& code) {
  zunel::CNV.clear();
  zunel::CNV.CONVENIO = code;
  return zunel::CNV.get(zunel::CNV.CNVLLAVE) == 0;
}

bool readChargeThirdParty() { return core::readThirdParty(DFR.IDTERCERO.clip()); }

bool readChargeTransaction() { return readByTransaction(zunel::TRF, zunel::TRF.TRFLLAVE); }

void readChargeTemplate() { readByTransaction(zunel::TRD, zunel::TRD.TRDLLAVE); }

// The results are dropped: a transaction without a row shows as a cleared TRF or TRD, not as the
// previous charge's.
void ReadChargeRowsShown() {
  readChargeThirdParty();
  readChargeTransaction();
  readChargeTemplate();
}

void PickChargeTemplate() {
  zunel::TRD.clear();
  zunel::TRD.TRANSACCION = DFR.TRANSACCION;
  GLOBALREQUEST = kerv::ui::SelectRequest;
  oskim::BRWTRD();
  // Any other response leaves the charge's transaction as it was.
  if (GLOBALRESPONSE == kerv::ui::RequestCompleted) DFR.TRANSACCION = zunel::TRD.TRANSACCION;
}

}  // namespace kerv::deferred
