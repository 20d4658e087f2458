#pragma once
// The window "Informe de Diferidos": the report kind (every item, the pending ones or the
// posted ones) and the range of invoice numbers, each bound picked from the selection of
// deferred charges; "Imprimir" hands the filter and order to the report of deferred charges.

// Exported as "KERV:WINRPTDFR"; procedure key "Kerv:WinRptDFR".
void KERV_WINRPTDFR();
