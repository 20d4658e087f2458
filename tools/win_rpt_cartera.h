#pragma once
// The window "Reporte de Cartera": the ranges of third parties and dates of the statement of
// account (tools/rpt_cartera.h), handed to the report as typed.

// Exported as "KERV:WINRPTCARTERA"; procedure key "Kerv:WinRptCartera".
void KERV_WINRPTCARTERA();
