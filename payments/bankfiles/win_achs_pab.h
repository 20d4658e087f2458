#pragma once
// "Transferencia ACHs" in the PAB layout: the window of its transfer file.

void KERV_WINACHSPAB();
