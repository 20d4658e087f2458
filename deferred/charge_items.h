#pragma once
// Writing the items of a deferred charge: the whole set replaced in one unit, one item deleted,
// and the charge's amounts kept equal to the sum of its items. Each runs in one unit of work
// that checks again that nothing of the charge is posted; a posted item is never deleted or
// replaced. Failures are in the process error log.
#include <string_view>
#include <vector>

#include "core/transaction_frame.h"
#include "outside/zunel/records.h"

namespace kerv::deferred {

// Inside the caller's unit: the items added in order; the first refused one fails the unit.
void AddChargeItems(kerv::core::UnitOfWork& unit, const std::vector<zunel::DFRI_Record>& items);

// The charge's amount after its items: the sum of their values, to the cent (the items add up
// to their charge, so that posting them all clears what the charge's posting deferred).
double ItemsAmount(const std::vector<zunel::DFRI_Record>& items);

enum class ItemsWrite { Written, Posted, Failed };

// Every item of the charge replaced by `items`, in one unit over DFR and DFRI; with
// `setAmounts` the charge's V_DIFERIDO and VR_TOTAL become ItemsAmount(items) in the same unit.
// Posted: the charge or one of its items carries a voucher, and nothing was written.
ItemsWrite ReplaceChargeItems(std::string_view cnsdfr, const std::vector<zunel::DFRI_Record>& items,
                              bool setAmounts);

enum class AmountsUpdate { Updated, ChargeDeleted, Posted, Failed };

// After an item action: the charge's V_DIFERIDO and VR_TOTAL set to the sum of its items, to
// the cent, or, when they add up to 0 or less, the charge deleted with its periods and items
// (with `deleteEmpty`; else the charge is left as it is).
AmountsUpdate UpdateChargeAmounts(std::string_view cnsdfr, bool deleteEmpty = true);

enum class ItemDeletion { Deleted, ChargeDeleted, Posted, Failed };

// Deletes one unposted item (its key) and, with `keepAmounts`, updates the charge's amounts
// as UpdateChargeAmounts does, in one unit. Posted: the item carries a voucher (or is gone),
// and nothing was deleted.
ItemDeletion DeleteChargeItem(const zunel::DFRI_Record& item, bool keepAmounts);

}  // namespace kerv::deferred
