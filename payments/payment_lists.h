#pragma once
// What the payment generation and the reprint of payment orders share: the statement of their
// list (single orders, or global orders, with lines of one payment form and paying bank), the
// globals a run sets beside the queue of its selected orders, and the fetch of the run's
// payment form.
#include <string>
#include <string_view>

#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "platform/queue/queue.h"

namespace kerv::payments {

// The row of a payment or reprint list: one order (or global order) and paying account, its
// number under the heading given.
// clang-format off
#define KERV_PAYMENT_LIST_ROW(COLUMN, MARK, FIELD, NUMBER_HEADING)              \
  FIELD(CNSCIG, CSTRING, 51, 1)                                                 \
  MARK()                                                                        \
  COLUMN(IDTERCERO, CSTRING, 21, "Tercero", 50, "@s20", Left, 2)                \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "Razon Social", 117, "@s50", Left, 11)       \
  COLUMN(N_CBTE, CSTRING, 21, NUMBER_HEADING, 50, "@s20", Left, 3)              \
  COLUMN(VALOR, REAL, 0, "Valor", 68, "@n17.2", Right, 4)                       \
  COLUMN(FECHA, DATE, 0, "Fecha", 45, "@d6.", Right, 5)                         \
  FIELD(DESCRIPCION, CSTRING, 31, 10)                                           \
  COLUMN(PAGO, CSTRING, 21, "Pago", 42, "@s20", Left, 6)                        \
  COLUMN(FMT_CBTE, CSTRING, 11, "Cbte", 40, "@s10", Left, 12)                   \
  COLUMN(FMT_CHEQUE, CSTRING, 11, "Cheque", 40, "@s10", Left, 13)               \
  COLUMN(BANCO, CSTRING, 11, "Banco", 26, "@s10", Left, 7)                      \
  COLUMN(SUCURSAL, CSTRING, 21, "Sucursal", 36, "@s20", Left, 8)                \
  COLUMN(CUENTA, CSTRING, 21, "Cuenta", 80, "@s20", Left, 9)                    \
  FIELD(ESTADO, CSTRING, 2, 0)
// clang-format on

// The order (CIG) or global order (CIGT) columns of a list row, `number` its number column
// (N_ORDEN or N_CBTE), joined to its lines, their form and its third party: the form, the bank,
// the company and the class given, and a single order outside any global order and live, or a
// generated global order. The window adds its own conditions, then GroupPaymentList.
core::SqlStatement PaymentListStatement(bool global, std::string_view number, std::string_view form,
                                        std::string_view bank, std::string_view orderClass);
// One row per order and combination of form, bank, branch and account, in the list's order.
void GroupPaymentList(core::SqlStatement& q, bool global, std::string_view number);

// GLO::STRING from the list's first row (when it is marked) and its last row, joined by "|";
// GLO::STRING99 the mode; GLO::BANCO (its first two characters) and GLO::CTA_BCO from the last
// marked row. The list holds a marked row.
template <class Row>
void SetRunGlobals(const Queue<Row>& list, std::string_view mode) {
  const Row* lastMarked = nullptr;
  for (const Row& r : list)
    if (r.MARCA != 0) lastMarked = &r;
  const Row& first = list.row(1);
  const Row& last = list.row(list.records());
  GLO::STRING = (first.MARCA != 0 ? first.CNSCIG.clip() : std::string()) + "|" + last.CNSCIG.clip();
  GLO::STRING99 = mode;
  GLO::BANCO = lastMarked->BANCO.clip().substr(0, 2);
  GLO::CTA_BCO = lastMarked->CUENTA.view();
}

// The payment form into the FPF buffer; a missing one leaves it cleared.
void FetchPaymentForm(const std::string& form);

}  // namespace kerv::payments
