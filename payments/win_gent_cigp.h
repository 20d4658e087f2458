#pragma once
// "Generación de Pagos" (key "Kerv:WinGentCIGp"): the authorized, unpaid payment orders and
// global orders of one payment form and paying company account. "Imprimir" writes the bank
// transfer file first for a transfer or investment form (a cancelled or refused file pays and
// prints nothing), then prints by the form's format: per order (payments/payment_vouchers.h),
// each order numbered and paid in its own unit before its document, or in one call of the
// format library for the whole run.
void KERV_WINGENTCIGP();
