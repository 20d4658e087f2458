#pragma once
// "Seleccionar Diferido": the posted deferred charges of the user's company, with the posted
// items of the highlighted one. Under the select request "&Seleccionar" leaves the chosen
// charge in the DFR record buffer and ends with the completed response.

// Exported as "KERV:SLCDFRCONT"; procedure key "Kerv:SlcDFRcont".
void KERV_SLCDFRCONT();
