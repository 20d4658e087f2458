/*
 * Works out the number, value, agreement and date parts of an item. The value, agreement and date
 * functions write into the record they are given, while the number queries go through WDUM and the
 * account tests through CUE, whose former rows are lost. A rate above zero drives the value;
 * without one the value already there stands. DefaultItemAgreement tests whether the charge's
 * agreement applies, whereas TakeChargeAgreement copies it unconditionally.
 */
#include "deferred/item_values.h"

#include <fmt/format.h>

#include <cmath>

#include "core/library.h"
#include "core/sql_columns.h"
#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred {
namespace {

using kerv::clip;
using kerv::upper;

// Compared with upper-cased text, so it must itself be in upper case.
constexpr const char* kSuppliesGrouping = "AGC:SUMINISTRO";

double toCents(double value) { return std::round(value * 100) / 100; }

bool isSupply(std::string_view concept_) {
  for (const kerv::core::QCUGH_Record& member : kerv::core::QCUGH) {
    if (upper(member.COMPANIA.clip()) == upper(GLO::CIAUSR.clip()) &&
        upper(member.AGRUPACION.clip()) == kSuppliesGrouping &&
        upper(member.REFERENCIA.clip()) == upper(clip(concept_)))
      return true;
  }
  return false;
}

// The company's account in the CUE buffer; whether there is one.
bool readAccount(std::string_view company, std::string_view account) {
  zunel::CUE.clear();
  zunel::CUE.COMPANIA = clip(company);
  zunel::CUE.CUENTA = clip(account);
  return zunel::CUE.get(zunel::CUE.CUELLAVE) == 0;
}

// An account of income or expense takes no agreement.
bool isResultAccount(std::string_view company, std::string_view account) {
  // An account that is not found counts as no result account, so it does not block the agreement.
  if (!readAccount(company, account)) return false;
  return zunel::CUE.TIPO.clip() == "R" || zunel::CUE.CLASE.clip() == "5";
}

void clearAgreement(zunel::DFRI_Record& item) {
  item.MNJ_CONVENIO = "N";
  item.CONVENIO = "";
  item.CPTCONVENIO = "";
}

}  // namespace

std::string ItemPeriodOf(const zunel::DFR_Record& charge, const zunel::DFRP_Record& period) {
  // The period buffer can hold a row of another charge; the item's period is then blank.
  return period.CNSDFR == charge.CNSDFR ? period.CNSDFRP.clip() : std::string();
}

namespace {
ItemNumber nextNumber(const std::string& sql) {
  ItemNumber next;
  if (const int rc = zunel::WDUM.sql(sql); rc != 0) {
    next.code = rc;
    next.error = kerv::data::lastError().driverMessage;
    return next;
  }
  if (zunel::WDUM.next() == 0) {
    // One above the highest number, so gaps are not filled: items 1, 2 and 5 give 6.
    next.number = static_cast<int>(kerv::core::columnNumber(zunel::WDUM.C1.view())) + 1;
  }
  return next;
}
}  // namespace

ItemNumber NextItemNumber(std::string_view charge, std::string_view period) {
  return nextNumber(
      "SELECT MAX(DFRI.N_CUOTA) FROM DFRI WHERE DFRI.CNSDFR = " + plimo::FNSQLFMT(clip(charge)) +
      " AND DFRI.CNSDFRP = " + plimo::FNSQLFMT(clip(period)));
}

// Numbers run on across the charge's periods here, while NextItemNumber counts within one.
ItemNumber NextChargeItemNumber(std::string_view charge) {
  return nextNumber("SELECT MAX(DFRI.N_CUOTA) FROM DFRI WHERE DFRI.CNSDFR = " +
                    plimo::FNSQLFMT(clip(charge)));
}

void ComputeItemValue(zunel::DFRI_Record& item, bool wholeUnits) {
  // Also guards the division by the rate further down.
  if (item.TASA <= 0) return;
  item.VR_TOTAL = toCents(item.BASE * item.TASA / 100);
  if (!wholeUnits) return;
  // Rounds the product itself, not the cents: 1004.96 at 10 % is 100.496, which gives 100, where
  // 100.50 would give 101. The base then becomes 100 / 0.10 = 1000, so that it agrees with the
  // whole value.
  item.VR_TOTAL = std::round(item.BASE * item.TASA / 100);
  item.BASE = std::round(item.VR_TOTAL / (item.TASA / 100));
}

void ComputeItemValueOfCharge(zunel::DFRI_Record& item, double chargeTotal, bool fromBase,
                              bool wholeUnits) {
  if (item.TASA <= 0) return;
  item.VR_TOTAL = toCents(chargeTotal * item.TASA / 100);
  // Replaces the value just computed by one from item.BASE, which must be set by then: at 25 %, a
  // charge of 2000 gives 500, but a base of 1000 gives 250.
  if (fromBase || wholeUnits) ComputeItemValue(item, wholeUnits);
}

void DefaultItemAgreement(zunel::DFRI_Record& item, const zunel::DFR_Record& charge,
                          bool agreementSwitch) {
  // Cleared first, so that both early returns below leave the item without an agreement.
  clearAgreement(item);
  if (!agreementSwitch || charge.IND_CONVENIO.clip() != "F" || isSupply(item.CPTODFR.view()))
    return;
  if (isResultAccount(charge.COMPANIA.view(), item.CPTODFR.view())) return;
  TakeChargeAgreement(item, charge);
}

void TakeChargeAgreement(zunel::DFRI_Record& item, const zunel::DFR_Record& charge) {
  item.MNJ_CONVENIO = charge.IND_CONVENIO;
  item.CONVENIO = charge.CONVENIO;
  item.CPTCONVENIO = charge.CPTCONVENIO;
}

// Narrower than isResultAccount: TIPO "R" alone clears nothing, and the account is sought in
// GLO::CIAUSR rather than in the charge's company.
void ClearAgreementOfClassFive(zunel::DFRI_Record& item) {
  if (readAccount(GLO::CIAUSR.view(), item.CPTODFR.view()) && zunel::CUE.CLASE.clip() == "5")
    clearAgreement(item);
}

void StampItemDate(zunel::DFRI_Record& item) {
  // Zero or less stands for no date, so the parts go blank; otherwise they are padded with zeros,
  // month 3 becoming "03".
  if (item.F_CONTAB <= 0) {
    item.ANO = item.MES = item.DIA = "";
    return;
  }
  item.ANO = fmt::format("{:04}", kerv::year(item.F_CONTAB));
  item.MES = fmt::format("{:02}", kerv::month(item.F_CONTAB));
  item.DIA = fmt::format("{:02}", kerv::day(item.F_CONTAB));
}

}  // namespace kerv::deferred
