#pragma once
// The row of the two marked lists of global orders: one order (or global order) and one
// combination of payment form, paying bank, branch and account of its lines, with the whole
// value. The global authorization lists orders in it, the global reversal global orders.
#include "core/list_row.h"
#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace kerv::orders {

// clang-format off
#define KERV_GLOBAL_PICK_ROW(COLUMN, MARK, FIELD)                                    \
  FIELD(CNSCIG, CSTRING, 51, 1)                                                      \
  MARK()                                                                             \
  COLUMN(IDTERCERO, CSTRING, 21, 2, .heading = "Tercero", .width = 49, .picture = "@s20")         \
  COLUMN(RAZONSOCIAL, CSTRING, 51, 11, .heading = "Razon Social", .width = 119, .picture = "@s50") \
  COLUMN(N_ORDEN, CSTRING, 13, 3, .heading = "Nro Orden", .width = 45, .picture = "@s12")         \
  COLUMN(VALOR, REAL, 0, 4, .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right) \
  COLUMN(FECHA, DATE, 0, 5, .heading = "Fecha", .picture = "@d6.", .align = Right)   \
  COLUMN(PAGO, CSTRING, 21, 6, .heading = "Pago", .width = 60, .picture = "@s20")                 \
  COLUMN(DESCRIPCION, CSTRING, 31, 10, .heading = "Descripción", .width = 120, .picture = "@s30")  \
  COLUMN(FMT_CBTE, CSTRING, 11, 12, .heading = "Cbte", .width = 44, .picture = "@s10")            \
  COLUMN(FMT_CHEQUE, CSTRING, 11, 13, .heading = "Cheque", .width = 44, .picture = "@s10")        \
  COLUMN(BANCO, CSTRING, 11, 7, .heading = "Banco", .width = 40, .picture = "@s10")               \
  COLUMN(SUCURSAL, CSTRING, 21, 8, .heading = "Sucursal", .width = 43, .picture = "@s20")         \
  COLUMN(CUENTA, CSTRING, 21, 9, .heading = "Cuenta", .width = 80, .picture = "@s20")
// clang-format on
KERV_LIST_ROW(GlobalPickRow, KERV_GLOBAL_PICK_ROW, CNSCIG)

// The key of a marked row handed to the run.
struct GlobalPickEntry {
  CText<51> CNSCIG;
};
using GlobalPickEntries = Queue<GlobalPickEntry>;

}  // namespace kerv::orders
