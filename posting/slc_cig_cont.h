#pragma once
// The selection list of the company's orders of one class and period that have order lines
// waiting to be posted. Asked with the select request, the chosen order is left in the CIG
// record buffer (the columns the list reads) with the completed response.

// Exported as "KERV:SLCCIGCONT"; procedure key "Kerv:SlcCIGCont".
void KERV_SLCCIGCONT();
