#pragma once
// What the period browse's two regenerations of a charge's items share (by its template and
// by its first month): the refusal of a posted charge, the month schedule, the item form on
// an item held in memory, and the write of the new items in place of the old in one unit.
// Whatever stops a regeneration before that write leaves the charge with its old items and
// tells the user why.
#include <string>
#include <string_view>
#include <vector>

#include "outside/plimo/deferral_days.h"
#include "outside/zunel/records.h"

namespace kerv::deferred {

inline constexpr const char* kPostedItemsMessage = "Compromiso Contabilizado ";
inline constexpr const char* kZeroDaysMessage =
    "El diferido no tiene días a diferir entre sus fechas; conserva sus items";
inline constexpr const char* kCancelledMessage =
    "Regeneración cancelada: el diferido conserva sus items";
inline constexpr const char* kNotWrittenMessage =
    "No se pudieron grabar los items del diferido; conserva sus items";

// " No se Regenera " and the charge's commitment number: the caption of these messages.
std::string NotRegeneratedCaption(const zunel::DFR_Record& charge);
// Tells the user why the charge keeps its items.
void TellKeptItems(const zunel::DFR_Record& charge, std::string_view why);

// True, with the message shown, when the charge or one of its items carries a voucher.
bool RefusePostedCharge(const zunel::DFR_Record& charge);

struct ChargeMonthList {
  std::vector<plimo::ChargeMonth> months;  // in calendar order
  int totalDays = 0;
};
// The months of the charge from F_INICIAL to F_FINAL on its calendar (TIPO_CAL 'J' real
// months, anything else commercial months of 30 days).
ChargeMonthList BuildChargeMonths(const zunel::DFR_Record& charge);

// Opens the item form on `item` for the charge, the form editing it without writing it. True
// when completed: the item is then as the user saved it, keeping the key it was given.
bool CompleteItemInForm(const zunel::DFR_Record& charge, zunel::DFRI_Record& item);

// The charge's items replaced by `items` (with `setAmounts` its amounts set to their sum); a
// charge found posted, or a failed write, keeps its old items and is told. True when written.
bool WriteRegeneratedItems(const zunel::DFR_Record& charge,
                           const std::vector<zunel::DFRI_Record>& items, bool setAmounts);

}  // namespace kerv::deferred
