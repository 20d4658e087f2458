#pragma once
// "Informe Contabilizacion de Diferidos": for each deferred charge of the view GLO::FILTRADO,
// ordered by GLO::ORDEN (the view's colon form), the lines of the voucher that posted it
// (MCH.MCPCNS = DFR.MCPCNS, TABLA "DFR", REFERENCIA1 its invoice), in line order; with
// GLO::PORDCTO '1' only the lines whose document number lies between GLO::NRODOCTO and
// GLO::HASTA, compared as six-digit texts. Only charges and lines of the user's company.

// Exported as "KERV:RPTDFRMCP"; procedure key "Kerv:RptDfrMCP".
void KERV_RPTDFRMCP();
