#pragma once
// The parameters of the report of the posting movements of deferred charges: by commitment (a
// range of invoice numbers of posted charges, each bound picked from "Seleccionar Diferido")
// or by accounting document (a range of document numbers, picked after a period and a voucher
// type). "Aceptar" hands the selection to the report. The window keeps its values to itself
// and writes the suite's globals only when it runs the report, so a posting window open on
// another thread keeps its period and voucher type.

// Exported as "KERV:WINSLCCONTDFR"; procedure key "Kerv:WinSlcContDFR".
void KERV_WINSLCCONTDFR();
