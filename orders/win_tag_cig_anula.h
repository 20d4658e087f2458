#pragma once
// The selection of an order to annul: the posted, live orders of a month outside global orders.

// Exported as "KERV:WINTAGCIGANULA"; procedure key "Kerv:WinTagCIGAnula".
void KERV_WINTAGCIGANULA();
