#pragma once
// The annulment of one posted order (orders/annulment.h) as a report: a progress window, the
// output dialog, and the order with the lines of its reversing voucher printed.
#include <string>

#include "platform/types/date.h"

// Exported as "KERV:RPTCONTABLECIGANULA"; procedure key "Kerv:RptContableCIGAnula". The order
// key CNSCIG and the accounting date of the reversing voucher (today when not positive);
// GLO::ANO, GLO::MES and GLO::COMPROBANTE set by the caller.
void KERV_RPTCONTABLECIGANULA(const std::string& CNSCIG, kerv::Date accountingDate);
