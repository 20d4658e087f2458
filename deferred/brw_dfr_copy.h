#pragma once
// "Diferidos", the period browse: the company's charges neither annulled nor posted, with their
// unposted items. Charges are inserted, changed and deleted through the header form, and a
// saved charge has its items rebuilt by its template, or, in period mode (GLO::TP_APLICACION
// "1"), from the first month the user enters; outside period mode a charge's amounts follow
// the sum of its items. In period mode the lists are limited to the chosen accounting period.
// Items are inserted and changed in the item form and deleted here, after a confirmation.
// Exported as "KERV:BRWDFR_COPY"; procedure key "Kerv:BrwDFR_Copy".
namespace kerv::deferred {

void KERV_BRWDFR_COPY();

}  // namespace kerv::deferred
