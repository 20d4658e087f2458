#pragma once
// The demo company "01", Comercializadora Andina S.A.S. (NIT 900123456): its periods of the
// current year, voucher types and posting parameters, chart of accounts with the dimensions
// each account requires, third parties, banks, payment forms, accounting policies and
// imputations, system variables, and a few orders, commitments and financial notes of the
// current month that wait for posting.
#include <vector>

#include "host/demo_rows.h"
#include "platform/types/date.h"

namespace kerv::host {

// Every demo row, table by table in the order they are added, with dates from `today`.
std::vector<DemoTable> demoCompanyTables(kerv::Date today);

// Adds every demo row on the calling thread's connection, inside the caller's transaction
// (none is started here). Returns the platform's code of the first failure; lastError() holds
// the driver's message, prefixed with the table's name.
int addDemoCompany(kerv::Date today);

}  // namespace kerv::host
