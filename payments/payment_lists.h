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
#define KERV_PAYMENT_LIST_ROW(COLUMN, MARK, FIELD, NUMBER_HEADING)                                 \
  FIELD(CNSCIG, CSTRING, 51, 1)                                                                    \
  MARK()                                                                                           \
  COLUMN(IDTERCERO, CSTRING, 21, 2, .heading = "Tercero", .width = 50, .picture = "@s20")          \
  COLUMN(RAZONSOCIAL, CSTRING, 51, 11, .heading = "Razon Social", .width = 117, .picture = "@s50") \
  COLUMN(N_CBTE, CSTRING, 21, 3, .heading = NUMBER_HEADING, .width = 50, .picture = "@s20")        \
  COLUMN(VALOR, REAL, 0, 4, .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right)  \
  COLUMN(FECHA, DATE, 0, 5, .heading = "Fecha", .width = 45, .picture = "@d6.", .align = Right)    \
  FIELD(DESCRIPCION, CSTRING, 31, 10)                                                              \
  COLUMN(PAGO, CSTRING, 21, 6, .heading = "Pago", .width = 42, .picture = "@s20")                  \
  COLUMN(FMT_CBTE, CSTRING, 11, 12, .heading = "Cbte", .width = 40, .picture = "@s10")             \
  COLUMN(FMT_CHEQUE, CSTRING, 11, 13, .heading = "Cheque", .width = 40, .picture = "@s10")         \
  COLUMN(BANCO, CSTRING, 11, 7, .heading = "Banco", .width = 26, .picture = "@s10")                \
  COLUMN(SUCURSAL, CSTRING, 21, 8, .heading = "Sucursal", .width = 36, .picture = "@s20")          \
  COLUMN(CUENTA, CSTRING, 21, 9, .heading = "Cuenta", .width = 80, .picture = "@s20")              \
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
