#pragma once
// The row of the two order lists of the reversal windows: one order and one combination of
// paying bank, branch, account and payment form of its lines, with the whole order's value.
#include "core/list_row.h"

namespace kerv::orders {

// clang-format off
#define KERV_ORDER_PICK_ROW(COLUMN, MARK, FIELD)                                                   \
  COLUMN(LLAVE, CSTRING, 51, 1, .heading = "Qu FCT 1 : llave", .picture = "@s51", .hidden = true)  \
  COLUMN(CNSCIG, CSTRING, 51, 1, .heading = "Consecutivo", .picture = "@s50", .hidden = true)      \
  COLUMN(IDTERCERO, CSTRING, 21, 2, .heading = "Tercero", .width = 53, .picture = "@s12")          \
  COLUMN(RAZONSOCIAL, CSTRING, 51, 11, .heading = "Razon Social", .width = 119, .picture = "@s50") \
  COLUMN(N_ORDEN, CSTRING, 13, 3, .heading = "Nro Orden", .width = 48, .picture = "@s12")          \
  COLUMN(N_CBTE, CSTRING, 17, 4, .heading = "Comprobante", .picture = "@s16", .hidden = true)      \
  COLUMN(VALOR, REAL, 0, 5, .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right)  \
  COLUMN(FECHA, DATE, 0, 6, .heading = "Fecha", .width = 45, .picture = "@d6.", .align = Right)    \
  COLUMN(DESCRIPCION, CSTRING, 31, 12, .heading = "Descripción", .width = 100, .picture = "@s30")  \
  COLUMN(BANCO, CSTRING, 11, 7, .heading = "Banco", .width = 43, .picture = "@s10")                \
  COLUMN(SUCURSAL, CSTRING, 21, 8, .heading = "Sucursal", .width = 36, .picture = "@s20")          \
  COLUMN(CUENTA, CSTRING, 21, 9, .heading = "Cuenta", .width = 100, .picture = "@s20")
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
