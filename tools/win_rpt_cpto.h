#pragma once
// The window "Reporte de Conceptos": the ranges of concepts and dates of the concepts report,
// checked before each report (tools/rpt_cpto.h).

// Exported as "KERV:WINRPTCPTO"; procedure key "Kerv:WinRptCpto".
void KERV_WINRPTCPTO();
