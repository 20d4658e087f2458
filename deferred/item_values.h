#pragma once
// What the queue-parameter item form computes on its item (the DFRI record it edits): its
// number in the period, its value from base and rate, its agreement and its date fields.
#include <string>
#include <string_view>

#include "outside/zunel/records.h"

namespace kerv::deferred {

// The period a new item is numbered in: the period's key when the period buffer belongs to
// the charge, else blank (the charge's items without a period), so that an item never takes
// the number of another charge's period.
std::string ItemPeriodOf(const zunel::DFR_Record& charge, const zunel::DFRP_Record& period);

struct ItemNumber {
  int number = 1;     // one more than the highest of the period's items
  int code = 0;       // the platform's code of a failed query (the number is then 1)
  std::string error;  // the driver's message of a failed query
};
ItemNumber NextItemNumber(std::string_view charge, std::string_view period);
// The same over every item of the charge, whatever its period.
ItemNumber NextChargeItemNumber(std::string_view charge);

// Value = base x rate / 100 to the cent, when the rate is above 0; with whole units (rounding
// switch 1) the value is whole and the base follows it. A rate of 0 or less changes nothing.
void ComputeItemValue(zunel::DFRI_Record& item, bool wholeUnits);
// The variant of the items of concepts: the rate of the charge's total, to the cent; from the
// item's base instead with `fromBase`; whole units as above.
void ComputeItemValueOfCharge(zunel::DFRI_Record& item, double chargeTotal, bool fromBase,
                              bool wholeUnits);

// The item's agreement: the charge's, when agreements are in use (switch 1) and the charge
// belongs to one, unless the concept is a member of the company's supplies grouping
// "AGC:Suministro" (core::QCUGH) or an account of the charge's company of type 'R' or class
// '5'; else 'N' and blank.
void DefaultItemAgreement(zunel::DFRI_Record& item, const zunel::DFR_Record& charge,
                          bool agreementSwitch);

// The charge's agreement on the item: its switch, agreement and concept.
void TakeChargeAgreement(zunel::DFRI_Record& item, const zunel::DFR_Record& charge);

// No agreement ('N' and blank) for an item whose concept is an account of class 5 of
// GLO::CIAUSR (read into the CUE buffer).
void ClearAgreementOfClassFive(zunel::DFRI_Record& item);

// ANO, MES and DIA of the item's F_CONTAB (four and two digits); blank without a date.
void StampItemDate(zunel::DFRI_Record& item);

}  // namespace kerv::deferred
