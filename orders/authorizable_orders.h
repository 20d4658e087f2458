#pragma once
// The orders an authorization of orders lists (KERV:WINTAGCIG): the company's live orders of
// the host's class made from commitments, with a positive value and pending lines not yet in
// a bank movement or another document; one row per order and payment destination.
#include "core/list_row.h"
#include "core/sql_statement.h"

namespace kerv::orders {

// One row per order and payment destination of its pending lines: the select list and the
// group by.
// clang-format off
#define KERV_AUTHORIZATION_ROW(COLUMN, MARK, FIELD)                                                \
  FIELD(CNSCIG, CSTRING, 51, "CIG.CNSCIG")                                                         \
  MARK()                                                                                           \
  COLUMN(IDTERCERO, CSTRING, 21, "CIG.IDTERCERO", .heading = "Tercero", .width = 49, .picture = "@s20")         \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 119, .picture = "@s50") \
  COLUMN(N_ORDEN, CSTRING, 21, "CIG.N_ORDEN", .heading = "Nro Orden", .width = 45, .picture = "@s20")           \
  COLUMN(VALOR, REAL, 0, "CIG.VALOR", .heading = "Valor", .width = 68, .picture = "@n-18.2", .align = Right)    \
  COLUMN(FECHA, DATE, 0, "CIG.FECHA", .heading = "Fecha", .width = 47, .picture = "@d6.", .align = Right)       \
  COLUMN(PAGO, CSTRING, 21, "CIGD.FORMAPAGO", .heading = "Pago", .width = 60, .picture = "@s20")                \
  COLUMN(DESCRIPCION, CSTRING, 31, "FPF.DESCRIPCION", .heading = "Descripción", .width = 120, .picture = "@s30") \
  COLUMN(BANCO, CSTRING, 11, "CIGD.BANCO", .heading = "Banco", .width = 40, .picture = "@s10")                  \
  COLUMN(SUCURSAL, CSTRING, 21, "CIGD.SUCURSAL", .heading = "Sucursal", .width = 43, .picture = "@s20")         \
  COLUMN(CUENTA, CSTRING, 21, "CIGD.CTA_BCO", .heading = "Cuenta", .width = 80, .picture = "@s20")              \
  FIELD(N_CBTE, CSTRING, 17, "CIG.N_CBTE")
// clang-format on
KERV_LIST_ROW(AuthorizationRow, KERV_AUTHORIZATION_ROW, CNSCIG)

// The statement of the list, for GLO::CIAUSR and GLO::CLASE_NOM, by third party and order.
core::SqlStatement AuthorizableOrdersStatement();

}  // namespace kerv::orders
