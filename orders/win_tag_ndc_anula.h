#pragma once
// The selection of a financial note to annul: the posted, live notes of one third party.

// Exported as "KERV:WINTAGNDCANULA"; procedure key "Kerv:WinTagNDCAnula".
void KERV_WINTAGNDCANULA();
