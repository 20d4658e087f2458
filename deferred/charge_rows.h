#pragma once
// What the lists of deferred charges and of their items show, declared once for the browses'
// views (KERV_BROWSE_VIEW, platform/ui/list_view.h): a charge's fields with its third party's
// name, an item's with its concept's description, their posted cells coloured. The views of
// the items are whole; a view of charges joins the charge's cells with what only its list
// shows:
//
//   #define KERV_COPY_CHARGES(FIELD, CELL, READ)
//     KERV_CHARGE_CELLS(FIELD, CELL, READ)
//     FIELD(MCPCNS, .heading = "Nro Contable", .width = 160, .picture = "@s40")
//   KERV_BROWSE_VIEW(CopyChargesView, zunel::DFR_Record, KERV_COPY_CHARGES)
#include <string_view>

#include "outside/zunel/records.h"
#include "outside/zunel/tables.h"
#include "platform/ui/cell_colors.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {

// Posted rows of the charges browse: default text on yellow, black on yellow when selected.
inline constexpr kerv::ui::CellColors kPostedYellow{kerv::ui::kNoColor, 0xFFFF, 0, 0xFFFF};
// Posted charges of the selection browse: on pale yellow.
inline constexpr kerv::ui::CellColors kPostedPaleYellow{kerv::ui::kNoColor, 0x80FFFF, 0, 0x80FFFF};

// The colours of a cell of a row whose voucher key is `mcpcns`: `posted` when it is not blank.
kerv::ui::CellColors PostedColors(std::string_view mcpcns, const kerv::ui::CellColors& posted);

// A cell of such a row, its value in those colours.
template <class T>
kerv::ui::Colored<T> PostedCell(T value, std::string_view mcpcns,
                                const kerv::ui::CellColors& posted) {
  return {value, PostedColors(mcpcns, posted)};
}

// The item's deferral concept (CPD of GLO::CIAUSR) in its buffer, cleared when there is none.
void ReadItemConcept(const zunel::DFRI_Record& r);

}  // namespace kerv::deferred

// clang-format off
// A charge up to its calendar: its commitment on pale yellow when posted, its third party with
// the name in the PRO buffer, transaction, dates, amounts and calendar.
#define KERV_CHARGE_CELLS(FIELD, CELL, READ)                                                                \
  CELL(::kerv::deferred::PostedCell(r.N_FACTURA.view(), r.MCPCNS.view(),                                    \
                                    ::kerv::deferred::kPostedPaleYellow),                                   \
       .heading = "Compromiso", .width = 64, .picture = "@s16")                                             \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s20")                                    \
  CELL(::zunel::PRO.RAZONSOCIAL, .heading = "Razón Social", .width = 200, .picture = "@s60")                \
  FIELD(TRANSACCION, .heading = "Transacción", .width = 64, .picture = "@s16")                              \
  FIELD(F_INICIAL, .heading = "Fecha Inicial", .width = 44, .picture = "@D10.")                             \
  FIELD(F_FINAL, .heading = "Fecha Final", .width = 44, .picture = "@D10.")                                 \
  FIELD(V_DIFERIDO, .heading = "Valor del Diferido", .width = 68, .picture = "@n17.2", .align = Right)      \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 68, .picture = "@n17.2", .align = Right)               \
  FIELD(ACUM_DIFER, .heading = "Valor Acumulado", .width = 68, .picture = "@n17.2", .align = Right)         \
  FIELD(TIPO_CAL, .heading = "Tipo de Calendario", .width = 8, .picture = "@s1")

// An item's number, on yellow when posted, its concept, then `DESCRIPTION` (the CELL of the
// concept's description), its value, date, nature, ten dimensions and voucher.
#define KERV_ITEM_CELLS(FIELD, CELL, DESCRIPTION)                                                            \
  CELL(::kerv::deferred::PostedCell(r.N_CUOTA, r.MCPCNS.view(), ::kerv::deferred::kPostedYellow),            \
       .heading = "Item", .width = 28, .picture = "@n-7", .align = Right)                                    \
  FIELD(CPTODFR, .heading = "Concepto", .width = 64, .picture = "@s16")                                      \
  DESCRIPTION                                                                                                \
  FIELD(VR_TOTAL, .heading = "Valor", .width = 68, .picture = "@n17.4", .align = Right)                      \
  FIELD(F_CONTAB, .heading = "Fecha", .width = 44, .picture = "@D10.")                                       \
  FIELD(DB_CR, .heading = "Db/Cr", .width = 12, .picture = "@s2")                                            \
  FIELD(CCOSTO, .heading = "CCosto", .width = 80, .picture = "@s20")                                         \
  FIELD(DPTO, .heading = "Dpto", .width = 80, .picture = "@s20")                                             \
  FIELD(AREA, .heading = "Area", .width = 80, .picture = "@s20")                                             \
  FIELD(UBICACION, .heading = "Ubicación", .width = 64, .picture = "@s16")                                   \
  FIELD(SUCURSAL, .heading = "Sucursal", .width = 16, .picture = "@s4")                                      \
  FIELD(SECCION, .heading = "Sección", .width = 16, .picture = "@s4")                                        \
  FIELD(PROYECTO, .heading = "Proyecto", .width = 80, .picture = "@s20")                                     \
  FIELD(PRODUCTO, .heading = "Producto", .width = 64, .picture = "@s16")                                     \
  FIELD(GRUPO, .heading = "Grupo", .width = 48, .picture = "@s12")                                           \
  FIELD(SUBGRUPO, .heading = "Subgrupo", .width = 48, .picture = "@s12")                                     \
  FIELD(MCPCNS, .heading = "Nro Contable", .width = 160, .picture = "@s40")
// The items with their imputation's description (IPF buffer), and with their deferral
// concept's (CPD buffer).
#define KERV_IMPUTATION_ITEMS(FIELD, CELL, READ) \
  KERV_ITEM_CELLS(FIELD, CELL, CELL(::zunel::IPF.DESCRIPCION, .heading = "Descripcion", .width = 200, .picture = "@s60"))
#define KERV_CONCEPT_ITEMS(FIELD, CELL, READ) \
  KERV_ITEM_CELLS(FIELD, CELL, CELL(::zunel::CPD.DESCRIPCION, .heading = "Descripción", .width = 120, .picture = "@s30"))
// clang-format on

namespace kerv::deferred {

KERV_BROWSE_VIEW(ImputationItemsView, zunel::DFRI_Record, KERV_IMPUTATION_ITEMS)
KERV_BROWSE_VIEW(ConceptItemsView, zunel::DFRI_Record, KERV_CONCEPT_ITEMS)

}  // namespace kerv::deferred
