#pragma once
// The order posting procedure: the report that runs the order posting once, inside the
// record step of its one-row process, and prints one group per voucher with its lines and
// their debit and credit totals (in the pre-posting mode what would be posted, in the posting
// mode what was written).
#include <string_view>

#include "posting/order_posting.h"

// Exported as "KERV:RPTPRECONTABLECIG"; procedure key "Kerv:RptPreContableCIG". Mode 'C'
// posts, any other pre-posts. On return `orders` holds the orders that went through, and
// GLOBALRESPONSE is the completed response when the run ended normally; a cancelled run
// leaves `orders` as it was given.
void KERV_RPTPRECONTABLECIG(std::string_view mode, kerv::posting::OrderQueue& orders);
