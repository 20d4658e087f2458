#pragma once
// The statement of account of a range of third parties for a period, for the document class
// GLO::CLASE_NOM of the user's company: per third party with an invoice in the period, the
// opening balance (live invoices before the period, less the orders and credit notes before
// it), the period's invoices, orders and credit notes, and the current balance. Both days of
// the period are included. Read with six statements; a third party's documents are gathered
// by its id (without trailing blanks, in upper case) in one pass over the rows.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/date.h"

namespace kerv::tools {

// One document line of the statement: "F" invoice, "RC" order, "NC" credit note.
struct StatementLine {
  std::string TIPO;
  std::string key;     // CNSFCT, CNSCIG, NDCCNS
  std::string number;  // N_FACTURA, N_CBTE, N_NOTA
  double VALOR = 0;
  Date FECHA = 0;
};

struct ThirdPartyStatement {
  std::string IDTERCERO, RAZONSOCIAL;
  double SAL_ANT = 0;  // opening balance
  std::vector<StatementLine> invoices, orders, notes;
  double SAL_ACT() const;  // the opening balance plus the invoices less orders and notes
};

struct StatementRange {
  std::string first, last;  // third parties, compared with PRO.IDTERCERO
  Date from = 0, to = 0;
};

// Called for every row read, with the row's third party (the report's progress).
using StatementProgress = std::function<void(std::string_view thirdParty)>;

// The statements of the third parties with an invoice in the period, ordered by their id. A
// refused statement is shown (the driver's message) and gives no rows.
std::vector<ThirdPartyStatement> BuildStatement(const StatementRange& range,
                                                const StatementProgress& progress = {});

}  // namespace kerv::tools
