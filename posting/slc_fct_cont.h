#pragma once
// The browse of the company's live financial commitments of one class that still have items
// waiting to be posted, with the items of the highlighted commitment and an export of the
// commitments list. Asked with the select request, the chosen commitment is left in the FCT
// record buffer (the columns the list reads) with the completed response.

// Exported as "KERV:SLCFCTCONT"; procedure key "Kerv:SlcFCTCont".
void KERV_SLCFCTCONT();
