#pragma once
// "Revision de Ordenes": the hub of global orders. "Autorización" opens the global authorization
// and then makes the bank movements of the authorized global orders; "Reversion" opens the
// global reversal; "Anulación" the sibling library's annulment of global orders.
void KERV_WINCHGPAG();
