#pragma once
// The entry to the annulment of one collection order: the order picked from the orders of the
// posting selection, then the annulment parameters for it.

// Exported as "KERV:WINANULACIG"; procedure key "Kerv:WinAnulaCIG".
void KERV_WINANULACIG();
