#pragma once
// "Transferencia Banco Bogota Ver 2010": the window of the Banco de Bogotá transfer file.

void KERV_WINBANCOBOGOTA();
