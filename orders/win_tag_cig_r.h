#pragma once
// "Reversión de Ordenes": live orders all of whose lines are still pending, moved into the
// second list and reversed one unit each: through REVCIG with the payment register's check
// when GLO::TP_APLICACION is '1', else by the local reversal (orders/order_release.h).
void KERV_WINTAGCIGR();
