#pragma once
// "Transferencia Banco BBVA": the window of the BBVA transfer file.

void KERV_WINBANCOBBVA();
