#pragma once
// The orders an annulment of orders lists (KERV:WINTAGCIGANULA): the company's posted, live
// orders of the host's class made from commitments, of one month, that belong to no global
// order; each once, with the values of its first line.
#include <string_view>

#include "core/list_row.h"
#include "platform/queue/queue.h"

namespace kerv::orders {

// One row of the list: an order with the values of its first line, read from the order, its
// lines and its third party, grouped by every column read.
// clang-format off
#define KERV_ANNULABLE_ORDER_ROW(COLUMN, MARK, FIELD)                                                              \
  COLUMN(LLAVE, CSTRING, 51, "CIG.CNSCIG", .heading = "Qu FCT 1 : llave", .picture = "@s51", .hidden = true)       \
  COLUMN(CNSCIG, CSTRING, 51, "CIG.CNSCIG", .heading = "Consecutivo", .picture = "@s50", .hidden = true)           \
  COLUMN(IDTERCERO, CSTRING, 21, "CIG.IDTERCERO", .heading = "Tercero", .width = 50, .picture = "@s12")            \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 160, .picture = "@s50")   \
  COLUMN(N_ORDEN, CSTRING, 13, "CIG.N_ORDEN", .heading = "Nro Orden", .width = 50, .picture = "@s12")              \
  COLUMN(N_CBTE, CSTRING, 17, "CIG.N_CBTE", .heading = "Comprobante", .width = 64, .picture = "@s16")              \
  COLUMN(CHEQUE, CSTRING, 21, "CIGD.N_CHEQUE", .heading = "Cheque", .width = 64, .picture = "@s20")                \
  COLUMN(VALOR, REAL, 0, "CIG.VALOR", .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right)        \
  COLUMN(FECHA, DATE, 0, "CIG.FECHA", .heading = "Fecha", .width = 40, .picture = "@d6.", .align = Right)          \
  COLUMN(DESCRIPCION, CSTRING, 31, "", .heading = "Descripción", .width = 120, .picture = "@s30")                  \
  COLUMN(BANCO, CSTRING, 11, "CIGD.BANCO", .heading = "Banco", .width = 40, .picture = "@s10")                     \
  COLUMN(SUCURSAL, CSTRING, 21, "CIGD.SUCURSAL", .heading = "Sucursal", .width = 64, .picture = "@s20")            \
  COLUMN(CUENTA, CSTRING, 21, "CIGD.CTA_BCO", .heading = "Cuenta", .width = 64, .picture = "@s20")                 \
  COLUMN(ESTADO, CSTRING, 2, "", .heading = "Estado", .picture = "@s1", .hidden = true)                            \
  COLUMN(COMPROBANTE, CSTRING, 21, "CIG.COMPROBANTE", .heading = "Cbte Contable", .width = 64, .picture = "@s20")  \
  COLUMN(DOCUMENTO, CSTRING, 21, "CIG.DOCUMENTO", .heading = "Docto Contable", .width = 64, .picture = "@s20")     \
  FIELD(FORMAPAGO, CSTRING, 17, "CIGD.FORMAPAGO")                                                                  \
  FIELD(IND_MANUAL, CSTRING, 2, "CIG.IND_MANUAL")                                                                  \
  FIELD(IND_IMPRESO, CSTRING, 2, "CIG.IND_IMPRESO")
// clang-format on
KERV_LIST_ROW(AnnulableOrderRow, KERV_ANNULABLE_ORDER_ROW, CNSCIG)

// The orders of GLO::CIAUSR and GLO::CLASE_NOM dated in `year` and `month` (compared as
// numbers: a year or month that is none lists nothing), by order; a manual order not yet
// printed is left out. False, the driver's message shown and the list empty, when the read
// failed.
bool LoadAnnullableOrders(Queue<AnnulableOrderRow>& list, std::string_view year,
                          std::string_view month);

}  // namespace kerv::orders
