#pragma once
// The row of the two marked lists of global orders: one order (or global order) and one
// combination of payment form, paying bank, branch and account of its lines, with the whole
// value. The global authorization lists orders in it, the global reversal global orders.
#include "core/list_row.h"
#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace kerv::orders {

// clang-format off
#define KERV_GLOBAL_PICK_ROW(COLUMN, MARK, FIELD)                               \
  FIELD(CNSCIG, CSTRING, 51, 1)                                                 \
  MARK()                                                                        \
  COLUMN(IDTERCERO, CSTRING, 21, "Tercero", 49, "@s20", Left, 2)                \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "Razon Social", 119, "@s50", Left, 11)       \
  COLUMN(N_ORDEN, CSTRING, 13, "Nro Orden", 45, "@s12", Left, 3)                \
  COLUMN(VALOR, REAL, 0, "Valor", 68, "@n17.2", Right, 4)                       \
  COLUMN(FECHA, DATE, 0, "Fecha", 0, "@d6.", Right, 5)                          \
  COLUMN(PAGO, CSTRING, 21, "Pago", 60, "@s20", Left, 6)                        \
  COLUMN(DESCRIPCION, CSTRING, 31, "Descripción", 120, "@s30", Left, 10)        \
  COLUMN(FMT_CBTE, CSTRING, 11, "Cbte", 44, "@s10", Left, 12)                   \
  COLUMN(FMT_CHEQUE, CSTRING, 11, "Cheque", 44, "@s10", Left, 13)               \
  COLUMN(BANCO, CSTRING, 11, "Banco", 40, "@s10", Left, 7)                      \
  COLUMN(SUCURSAL, CSTRING, 21, "Sucursal", 43, "@s20", Left, 8)                \
  COLUMN(CUENTA, CSTRING, 21, "Cuenta", 80, "@s20", Left, 9)
// clang-format on
KERV_LIST_ROW(GlobalPickRow, KERV_GLOBAL_PICK_ROW, CNSCIG)

// The key of a marked row handed to the run.
struct GlobalPickEntry {
  CText<51> CNSCIG;
};
using GlobalPickEntries = Queue<GlobalPickEntry>;

}  // namespace kerv::orders
