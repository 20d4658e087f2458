#pragma once
// The report of deferred charges: the charges of the view GLO::FILTRADO, ordered by
// GLO::ORDEN (both in the view's colon form, "DFR:N_FACTURA"), each invoice number one group
// with its charge line (dates, values and the balance V_DIFERIDO - ACUM_DIFER), then the items
// the filter takes. Only charges of the user's company GLO::CIAUSR are read, whatever the
// filter says.

// Exported as "KERV:RPTDFREST"; procedure key "Kerv:RptDFRest".
void KERV_RPTDFREST();
