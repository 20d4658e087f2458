#pragma once
// "Reversar Autorizaciones": authorized, unposted orders outside global orders moved into the
// second list and their authorizations reversed, one unit each (orders/authorization_reversal.h).
void KERV_WINREVCIG();
