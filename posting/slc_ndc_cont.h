#pragma once
// The inquiry of the company's financial notes of the host's class that are not annulled and
// still have an item waiting to be posted, with every item of the selected note and the key
// of the voucher that posted it. Asked with the select request, the chosen note is left in
// the NDC record buffer (the columns the list reads) with the completed response.

// Exported as "KERV:SLCNDCCONT"; procedure key "Kerv:SlcNDCCont".
void KERV_SLCNDCCONT();
