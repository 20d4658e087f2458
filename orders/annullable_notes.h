#pragma once
// The financial notes an annulment of notes lists (KERV:WINTAGNDCANULA): the company's notes of
// the host's class and of one third party, not annulled, with a posted line.
#include <string_view>

#include "core/list_row.h"
#include "platform/queue/queue.h"

namespace kerv::orders {

// clang-format off
#define KERV_ANNULABLE_NOTE_ROW(COLUMN, MARK, FIELD)                                                  \
  COLUMN(LLAVE, CSTRING, 41, 0, .heading = "QuNDC : llave", .picture = "@s41", .hidden = true)        \
  COLUMN(NDCCNS, CSTRING, 41, 0, .heading = "Consecutivo", .picture = "@s40", .hidden = true)         \
  COLUMN(MARCA, BYTE, 0, 0, .heading = "Marca", .picture = "@n3", .align = Right, .hidden = true)     \
  COLUMN(IDTERCERO, CSTRING, 17, 0, .heading = "Tercero", .picture = "@s16", .hidden = true)          \
  COLUMN(RAZONSOCIAL, CSTRING, 51, 0, .heading = "Razon Social", .picture = "@s50", .hidden = true)   \
  COLUMN(N_NOTA, CSTRING, 21, 0, .heading = "Nro Nota", .width = 53, .picture = "@s20")               \
  COLUMN(CLASE, CSTRING, 11, 0, .heading = "Clase Nota", .width = 40, .picture = "@s10")              \
  COLUMN(VALOR, REAL, 0, 0, .heading = "Valor", .width = 50, .picture = "@n12.2", .align = Right)     \
  COLUMN(ACUM_PAG, REAL, 0, 0, .heading = "Pagado", .width = 51, .picture = "@n12.2", .align = Right) \
  COLUMN(SALDO, REAL, 0, 0, .heading = "Saldo", .width = 50, .picture = "@n12.2", .align = Right)     \
  COLUMN(FECHA, DATE, 0, 0, .heading = "Fecha", .width = 40, .picture = "@d6.")                       \
  COLUMN(ANOCNT, CSTRING, 5, 0, .heading = "Año", .width = 27, .picture = "@s4")                      \
  COLUMN(MESCNT, CSTRING, 3, 0, .heading = "Mes", .width = 21, .picture = "@s2")                      \
  COLUMN(COMPROBANTE, CSTRING, 21, 0, .heading = "Cbte Contable", .width = 53, .picture = "@s20")     \
  COLUMN(DOCUMENTO, CSTRING, 21, 0, .heading = "Docto Contable", .width = 80, .picture = "@s20")
// clang-format on
KERV_LIST_ROW(AnnulableNoteRow, KERV_ANNULABLE_NOTE_ROW, NDCCNS)

// The notes of GLO::CIAUSR, GLO::CLASE_NOM and the third party `idTercero`, by key, each with
// the name the PRO buffer holds (the third party's) and the voucher type `voucherType` (blank:
// the note's own). False, the driver's message shown and the list empty, when the read failed.
bool LoadAnnullableNotes(Queue<AnnulableNoteRow>& list, std::string_view idTercero,
                         std::string_view voucherType);

}  // namespace kerv::orders
