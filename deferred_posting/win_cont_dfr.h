#pragma once
// The two posting windows of deferred charges, twins of one layout: the user picks the
// accounting period and date, the window shows the voucher type of class 'D' and the posting
// mode, checks the period, counts what is pending, asks, and runs the report.
//
// Exported as "KERV:WINCONTDFR" (procedure key "Kerv:WinContDFR", "Contabilizacion de
// Diferidos"): the charges themselves, with the voucher type VCF.COMPROBANTE; mode 'P' runs
// the pre-posting report and stays open, 'C' posts and closes.
void KERV_WINCONTDFR();
// Exported as "KERV:WINCONTDFRI" (procedure key "Kerv:WinContDFRI", "Generación Cuotas de
// Diferidos"): the instalments of the period, with the voucher type VCF.CBTE_CUOTA; the
// window stays open in both modes.
void KERV_WINCONTDFRI();
