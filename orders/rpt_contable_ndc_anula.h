#pragma once
// The annulment of one financial note (orders/annulment.h) as a report: a progress window,
// the output dialog, and the reversing lines printed with their totals.
#include <string>

// Exported as "KERV:RPTCONTABLENDCANULA"; procedure key "Kerv:RptContableNDCAnula". The note
// key NDCCNS; GLO::ANO, GLO::MES, GLO::F_I and GLO::COMPROBANTE set by the caller.
void KERV_RPTCONTABLENDCANULA(const std::string& NDCCNS);
