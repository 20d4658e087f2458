#pragma once
// "ReImpresion de Ordenes de Egreso" (key "Kerv:WinReImpCIGp"): the paid orders and global
// orders of one payment form and paying bank dated in a range, marked by the user and printed
// again by the payment form's print format, after the transfer file is written again when
// the user wants it (a transfer or investment form). A reprint numbers nothing and changes no
// order, order line or bank movement.
void KERV_WINREIMPCIGP();
