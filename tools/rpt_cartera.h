#pragma once
// The report "Listado de Cuentas por Cobrar" (class "C") or "Listado de Cuentas por Pagar":
// the statement of account of a range of third parties for a period
// (tools/statement_of_account.h), one heading with the opening balance per third party, its
// invoice, order and credit-note lines, and its current balance. It writes nothing.
#include <string_view>

#include "platform/types/date.h"

// Exported as "KERV:RPTCARTERA"; procedure key "Kerv:RptCartera".
void KERV_RPTCARTERA(std::string_view firstThirdParty, std::string_view lastThirdParty,
                     kerv::Date from, kerv::Date to);
