#pragma once
// A deferred charge is frozen once it or one of its items is posted: it is not deleted,
// regenerated or changed in amount, dates, periods or transaction.
#include <string_view>

#include "core/sql_statement.h"

namespace kerv::deferred {

inline constexpr const char* kPostedChargeMessage = "Diferido Contabilizado ";
inline constexpr const char* kPostedChargeCaption = "No se Regenera";

// Whether the charge (DFR.MCPCNS) or one of its items (DFRI.MCPCNS) carries a voucher. A failed
// read counts as posted.
bool ChargeIsPosted(std::string_view cnsdfr);

// The statement that deletes the charge's rows of `table` (DFR, DFRP or DFRI).
kerv::core::SqlStatement ChargeRowsDeletion(std::string_view table, std::string_view cnsdfr);

enum class ChargeDeletion { Deleted, Posted, Failed };

// Deletes the charge with its periods and items in one unit of work, the posted check made
// again inside it; a posted charge, or one posted meanwhile, is left whole. Failed: the tables
// could not be had, or a statement failed (its line is in the process error log); nothing
// was deleted.
ChargeDeletion DeleteCharge(std::string_view cnsdfr);

// A deletion as a form's write result: 0 deleted, -1 a refusal (posted), else the failure's
// code (the driver error when none was recorded).
int DeletionWriteCode(ChargeDeletion deletion);

}  // namespace kerv::deferred
