#pragma once
// The window "Ajustes por Inflación": the user picks the accounting period, may change the
// accounting date, sees the voucher type of the class "A" and the adjustment vouchers already
// generated for the period, marks the one to regenerate, and runs the inflation adjustment
// (tools/inflation_adjustment.h); a committed run prints the new voucher.

// Exported as "KERV:WINAJUSTE"; procedure key "Kerv:WinAjuste".
void KERV_WINAJUSTE();
