#pragma once
// The commitments behind one order: a read-only window of the live commitments the order's
// lines pay or collect, and the items of the highlighted one, each with its balance and the
// days its due date lies before or after the order's date (overdue days in red on yellow).
// Every window that lists orders opens it through ShowOrderCommitments.
#include <string_view>

namespace kerv::orders {

// The "Consultar Facturas" button of an order list: the order of the highlighted row (blank:
// no row is highlighted, and the user is told to mark one) fetched into the CIG buffer, its
// date into GLO::FECHAORDEN, and the commitments viewer opened on the calling thread.
void ShowOrderCommitments(std::string_view orderKey);

}  // namespace kerv::orders

// Exported as "KERV:SLCFCTCIGD"; procedure key "Kerv:SlcFCTCIGD". Shows the commitments of
// the order in the CIG record buffer, dated GLO::FECHAORDEN.
void KERV_SLCFCTCIGD();
