#pragma once
// What the payment generation and the reprint of payment orders share: the statement of their
// list (single orders, or global orders, with lines of one payment form and paying bank), the
// globals a run sets beside the queue of its selected orders, and the fetch of the run's
// payment form, and the run's span over the queue.
#include <string>
#include <string_view>
#include <utility>

#include "core/marked_list_window.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "payments/selected_orders.h"
#include "platform/queue/queue.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {

// The row of a payment or reprint list: one order (or global order) of the table {T} (CIG or
// CIGT) and paying account, its number read from the column NUMBER and shown under the heading
// given.
// clang-format off
#define KERV_PAYMENT_LIST_ROW(COLUMN, MARK, FIELD, NUMBER, NUMBER_HEADING)                                        \
  FIELD(CNSCIG, CSTRING, 51, "{T}.CNS{T}")                                                                        \
  MARK()                                                                                                          \
  COLUMN(IDTERCERO, CSTRING, 21, "{T}.IDTERCERO", .heading = "Tercero", .width = 50, .picture = "@s20")           \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 117, .picture = "@s50") \
  COLUMN(N_CBTE, CSTRING, 21, "{T}." NUMBER, .heading = NUMBER_HEADING, .width = 50, .picture = "@s20")           \
  COLUMN(VALOR, REAL, 0, "{T}.VALOR", .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right)       \
  COLUMN(FECHA, DATE, 0, "{T}.FECHA", .heading = "Fecha", .width = 45, .picture = "@d6.", .align = Right)         \
  FIELD(DESCRIPCION, CSTRING, 31, "FPF.DESCRIPCION")                                                              \
  COLUMN(PAGO, CSTRING, 21, "CIGD.FORMAPAGO", .heading = "Pago", .width = 42, .picture = "@s20")                  \
  COLUMN(FMT_CBTE, CSTRING, 11, "FPF.FMTCBTE", .heading = "Cbte", .width = 40, .picture = "@s10")                 \
  COLUMN(FMT_CHEQUE, CSTRING, 11, "FPF.FMTCHQ", .heading = "Cheque", .width = 40, .picture = "@s10")              \
  COLUMN(BANCO, CSTRING, 11, "CIGD.BANCO", .heading = "Banco", .width = 26, .picture = "@s10")                    \
  COLUMN(SUCURSAL, CSTRING, 21, "CIGD.SUCURSAL", .heading = "Sucursal", .width = 36, .picture = "@s20")           \
  COLUMN(CUENTA, CSTRING, 21, "CIGD.CTA_BCO", .heading = "Cuenta", .width = 80, .picture = "@s20")                \
  FIELD(ESTADO, CSTRING, 2, "")
// clang-format on

// The order table of a list: CIGT for global orders, else CIG.
inline const char* orderTable(bool global) { return global ? "CIGT" : "CIG"; }

// The class of the orders a list shows, one letter: the host's (GLO::CLASE_NOM), else the one
// chosen in the window (GLO::CLASE, "Pagar" or "Cobrar").
std::string listedOrderClass();

// The select list `columns` (the row's, Row::select(orderTable(global))) of the orders, or
// global orders, joined to their lines, their form and its third party: the form, the bank, the
// company and the class given, and a single order outside any global order and live, or a
// generated global order. The window adds its own conditions, then GroupPaymentList.
core::SqlStatement PaymentListStatement(bool global, std::string_view columns,
                                        std::string_view form, std::string_view bank,
                                        std::string_view orderClass);
// One row per order and combination of form, bank, branch and account (the select list
// `columns`), in the list's order, `number` the order's number column (N_ORDEN or N_CBTE).
void GroupPaymentList(core::SqlStatement& q, bool global, std::string_view columns,
                      std::string_view number);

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

// The run of a list's marked rows, handed over as `orders`: the queue held for the run's span
// (false, with nothing done, when another run holds it), the run globals set in `mode`
// (SetRunGlobals) and `run` called with the payment form of the list's last row, read into FPF,
// and that form's kind (FPF.EGRESOBCO, upper case).
template <class Row, class Run>
bool RunMarkedPayments(const Queue<GLO::QGCIG_Record>& orders, const Queue<Row>& list,
                       std::string_view mode, const Run& run) {
  const zunel::SelectedOrdersHandOver handOver(orders, std::try_to_lock);
  if (!handOverHeld(handOver)) return false;
  const FiledOrdersScope filed;
  SetRunGlobals(list, mode);
  const std::string form = list.row(list.records()).PAGO.clip();
  FetchPaymentForm(form);
  run(form, upper(zunel::FPF.EGRESOBCO.clip()));
  return true;
}

// The list options of a payment or reprint window: the sheet ?CURRENTTAB, the mark buttons
// ?Button9 and ?Button10, the run button ?OkButton, no export, and the refusal when no row is
// marked.
template <class Row>
typename core::MarkedListWindow<Row, Queue<GLO::QGCIG_Record>>::Options PaymentListOptions(
    std::string noneMarked) {
  typename core::MarkedListWindow<Row, Queue<GLO::QGCIG_Record>>::Options o;
  o.sheet = "?CURRENTTAB";
  o.clearButton = "?Button9";
  o.invertButton = "?Button10";
  o.exportButton = "";
  o.runButton = "?OkButton";
  o.texts.noneMarked = std::move(noneMarked);
  o.texts.refusalCaption = "Revise";
  o.texts.refusalFocus = "?LIST1";
  o.handedKey = core::keyField(&GLO::QGCIG_Record::CNSCIG);
  return o;
}

// The refusal of a run whose form names no print format.
void TellFormatMissing();

}  // namespace kerv::payments
