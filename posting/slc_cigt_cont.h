#pragma once
// The selection list of the company's global orders of one class and period that have paid
// order lines waiting to be posted. Asked with the select request, the chosen global order is
// left in the CIGT record buffer (the columns the list reads) with the completed response.

// Exported as "KERV:SLCCIGTCONT"; procedure key "Kerv:SlcCIGTCont".
void KERV_SLCCIGTCONT();
