#pragma once
// "Transferencia ACHs": the window of the ACH transfer file.

void KERV_WINACHS();
