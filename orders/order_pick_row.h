#pragma once
// The row of the two order lists of the reversal windows: one order and one combination of
// paying bank, branch, account and payment form of its lines, with the whole order's value.
#include "core/list_row.h"

namespace kerv::orders {

// clang-format off
#define KERV_ORDER_PICK_ROW(COLUMN, MARK, FIELD)                                \
  COLUMN(LLAVE, CSTRING, 51, "Qu FCT 1 : llave", 0, "@s51", Left, 1)            \
  COLUMN(CNSCIG, CSTRING, 51, "Consecutivo", 0, "@s50", Left, 1)                \
  COLUMN(IDTERCERO, CSTRING, 21, "Tercero", 53, "@s12", Left, 2)                \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "Razon Social", 119, "@s50", Left, 11)       \
  COLUMN(N_ORDEN, CSTRING, 13, "Nro Orden", 48, "@s12", Left, 3)                \
  COLUMN(N_CBTE, CSTRING, 17, "Comprobante", 0, "@s16", Left, 4)                \
  COLUMN(VALOR, REAL, 0, "Valor", 68, "@n17.2", Right, 5)                       \
  COLUMN(FECHA, DATE, 0, "Fecha", 45, "@d6.", Right, 6)                         \
  COLUMN(DESCRIPCION, CSTRING, 31, "Descripción", 100, "@s30", Left, 12)        \
  COLUMN(BANCO, CSTRING, 11, "Banco", 43, "@s10", Left, 7)                      \
  COLUMN(SUCURSAL, CSTRING, 21, "Sucursal", 36, "@s20", Left, 8)                \
  COLUMN(CUENTA, CSTRING, 21, "Cuenta", 100, "@s20", Left, 9)
// clang-format on
KERV_LIST_ROW(OrderPickRow, KERV_ORDER_PICK_ROW, CNSCIG)

// The twelve columns both lists read, in the order of the row's sources.
inline constexpr const char* kOrderPickColumns =
    "CIG.CNSCIG,CIG.IDTERCERO,CIG.N_ORDEN,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,CIGD.BANCO,"
    "CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,PRO.RAZONSOCIAL,FPF.DESCRIPCION";
inline constexpr const char* kOrderPickOrder =
    "CIG.IDTERCERO,CIG.CNSCIG,CIG.N_ORDEN,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,CIGD.BANCO,"
    "CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,PRO.RAZONSOCIAL,FPF.DESCRIPCION";

}  // namespace kerv::orders
