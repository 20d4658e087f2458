#pragma once
// "Reversión Global de Ordenes": generated global orders with authorized, unposted lines,
// marked and reversed one unit each (orders/global_reversal.h).
void KERV_WINGLOCIGR();
