#pragma once
// The report "Conceptos": for a range of accounting concepts (IPF) and a date range, the
// totals of the commitment items of the invoices dated in the range, one line per concept and
// nature, then the orders ("RECIBOS DE CAJA") and the credit notes ("NOTAS CREDITO") of the
// range, and the net total when it is above 0; for the document class GLO::CLASE_NOM of the
// user's company. Both dates are included. It writes nothing.
#include <string_view>

#include "platform/types/date.h"

// Exported as "KERV:RPTCPTO"; procedure key "Kerv:RptCpto".
void KERV_RPTCPTO(std::string_view firstConcept, std::string_view lastConcept, kerv::Date from,
                  kerv::Date to);
