#pragma once
// "Formato de Conavi": the window of the Conavi transfer file.

void KERV_WINCONAVI();
