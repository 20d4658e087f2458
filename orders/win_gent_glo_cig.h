#pragma once
// "Autorización Global de Ordenes": pending orders of one payment-form kind and bank, marked
// and grouped into one global order for a beneficiary (orders/global_authorization.h).
void KERV_WINGENTGLOCIG();
