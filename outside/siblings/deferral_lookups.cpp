/*
 * Declares ten pick lists, one per table, and hands each to RunLookup, which copies the table's
 * record buffer, runs the window and puts the copy back unless the response is completed. One
 * field list per view yields both columns() and cells, so a column is added or moved in one place.
 * Input arrives through shared state: GLO::CIAUSR, GLO::INDICE or the CPTV buffer has to be set
 * before calling a lookup that filters on it. Filters are passed as functions, which the window
 * calls in Init after the rights check.
 */
#include "outside/siblings/deferral_lookups.h"

#include <string>

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/list_view.h"

namespace {

using kerv::siblings::RunLookup;

// Passed uncalled as .filter, so the company is read when the window opens; changing GLO::CIAUSR
// afterwards does not alter the text already given to the browse. The column needs the A. prefix
// because filter conditions address the table by that alias.
std::string ofCompany() { return "A.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()); }

// Both sides are upper-cased so that letter case cannot hide a row: GLO::INDICE holding "Zona" is
// formatted from "ZONA" and matches rows stored as "zona" or "Zona". A blank INDICE still produces
// a condition rather than an unfiltered list.
std::string ofDimension() {
  return "UPPER(A.INDICE) = " + plimo::FNSQLFMT(kerv::upper(GLO::INDICE.clip()));
}

// clang-format off
#define KERV_PRO_VIEW(FIELD, CELL, READ)                                 \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 60, .picture = "@s20") \
  FIELD(RAZONSOCIAL, .heading = "Razón Social", .width = 200, .picture = "@s60")
#define KERV_MND_VIEW(FIELD, CELL, READ)                            \
  FIELD(MONEDA, .heading = "Moneda", .width = 30, .picture = "@s3") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 120, .picture = "@s30")
// TRANSACCION is headed "Plantilla" here, while the TRF view shows its own TRANSACCION as
// "Transacción".
#define KERV_TRD_VIEW(FIELD, CELL, READ)                                     \
  FIELD(TRANSACCION, .heading = "Plantilla", .width = 60, .picture = "@s16") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60")
#define KERV_CNV_VIEW(FIELD, CELL, READ)                                 \
  FIELD(CONVENIO, .heading = "Convenio", .width = 60, .picture = "@s20") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60")
#define KERV_CPTV_VIEW(FIELD, CELL, READ)                               \
  FIELD(CONCEPTO, .heading = "Concepto", .width = 40, .picture = "@s4") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60")
#define KERV_CPD_VIEW(FIELD, CELL, READ)                                        \
  FIELD(CONCEPTO, .heading = "Concepto", .width = 80, .picture = "@s30")        \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 120, .picture = "@s30") \
  FIELD(NTZ, .heading = "Naturaleza", .width = 30, .picture = "@s2")
#define KERV_TRF_VIEW(FIELD, CELL, READ)                                       \
  FIELD(TRANSACCION, .heading = "Transacción", .width = 60, .picture = "@s16") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60")
#define KERV_IPF_VIEW(FIELD, CELL, READ)                                        \
  FIELD(IMPUTACION, .heading = "Imputación", .width = 80, .picture = "@s30")    \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60") \
  FIELD(NATURALEZA, .heading = "Naturaleza", .width = 30, .picture = "@s2")
#define KERV_DTS_VIEW(FIELD, CELL, READ)                             \
  FIELD(CODIGO, .heading = "Código", .width = 60, .picture = "@s20") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60")
// Same columns as the DTS view, but a separate list and view, because cells must take the record
// type of the table being browsed.
#define KERV_DTX_VIEW(FIELD, CELL, READ)                             \
  FIELD(CODIGO, .heading = "Código", .width = 60, .picture = "@s20") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60")
// clang-format on
KERV_BROWSE_VIEW(ProView, zunel::PRO_Record, KERV_PRO_VIEW)
KERV_BROWSE_VIEW(MndView, zunel::MND_Record, KERV_MND_VIEW)
KERV_BROWSE_VIEW(TrdView, zunel::TRD_Record, KERV_TRD_VIEW)
KERV_BROWSE_VIEW(CnvView, zunel::CNV_Record, KERV_CNV_VIEW)
KERV_BROWSE_VIEW(CptvView, zunel::CPTV_Record, KERV_CPTV_VIEW)
KERV_BROWSE_VIEW(CpdView, zunel::CPD_Record, KERV_CPD_VIEW)
KERV_BROWSE_VIEW(TrfView, zunel::TRF_Record, KERV_TRF_VIEW)
KERV_BROWSE_VIEW(IpfView, zunel::IPF_Record, KERV_IPF_VIEW)
KERV_BROWSE_VIEW(DtsView, zunel::DTS_Record, KERV_DTS_VIEW)
KERV_BROWSE_VIEW(DtxView, zunel::DTX_Record, KERV_DTX_VIEW)

}  // namespace

namespace oskel {

// No filter is declared, so GLO::CIAUSR has no effect on the rows offered.
void SLCPRO() {
  RunLookup<zunel::PRO_Record>(zunel::PRO, {.title = "Terceros",
                                            .rightsKey = "Oskel:SlcPRO",
                                            .columns = ProView::columns(),
                                            .cells = &ProView::cells,
                                            .order = zunel::PRO.PROLLAVE});
}

void BRWMND() {
  RunLookup<zunel::MND_Record>(zunel::MND, {.title = "Monedas",
                                            .rightsKey = "Oskel:BrwMND",
                                            .columns = MndView::columns(),
                                            .cells = &MndView::cells,
                                            .order = zunel::MND.MNDLLAVE});
}

}  // namespace oskel

namespace oskim {

// The caller must have set GLO::CIAUSR. A blank company is not rejected here: the condition is
// still built and compares with the blank value.
void BRWTRD() {
  RunLookup<zunel::TRD_Record>(zunel::TRD, {.title = "Plantillas de Diferidos",
                                            .rightsKey = "Oskim:BrwTRD",
                                            .columns = TrdView::columns(),
                                            .cells = &TrdView::cells,
                                            .order = zunel::TRD.TRDLLAVE,
                                            .filter = ofCompany});
}

// The chosen row lands in the CNV buffer only. A caller that goes on to SLCCPTVCNV has to copy the
// agreement into CPTV.CONVENIO itself.
void SLCCNV() {
  RunLookup<zunel::CNV_Record>(zunel::CNV, {.title = "Convenios",
                                            .rightsKey = "Oskim:SlcCNV",
                                            .columns = CnvView::columns(),
                                            .cells = &CnvView::cells,
                                            .order = zunel::CNV.CNVLLAVE});
}

// Takes its argument through the record buffer: CPTV.CONVENIO must be primed before the call. If
// the user cancels, RunLookup restores the whole buffer, so the primed agreement is still there
// for another try.
void SLCCPTVCNV() {
  // Copied out before the lookup starts, because the CPTV buffer that carries the agreement in is
  // also the one that receives the chosen row.
  const std::string agreement = zunel::CPTV.CONVENIO.clip();
  RunLookup<zunel::CPTV_Record>(zunel::CPTV, {.title = "Conceptos del Convenio",
                                              .rightsKey = "Oskim:SlcCPTVCNV",
                                              .columns = CptvView::columns(),
                                              .cells = &CptvView::cells,
                                              .order = zunel::CPTV.CPTVLLAVE,
                                              .filter = [agreement] {
                                                // Works on the captured copy, so the condition does
                                                // not depend on what the buffer holds when Init
                                                // calls it. A blank agreement still gives a
                                                // comparison, not the concepts of every agreement.
                                                return "A.CONVENIO = " + plimo::FNSQLFMT(agreement);
                                              }});
}

void BRWCPD() {
  RunLookup<zunel::CPD_Record>(zunel::CPD, {.title = "Conceptos de Diferidos",
                                            .rightsKey = "Oskim:BrwCPD",
                                            .columns = CpdView::columns(),
                                            .cells = &CpdView::cells,
                                            .order = zunel::CPD.CPDLLAVE,
                                            .filter = ofCompany});
}

}  // namespace oskim

namespace oskup {

// Shares the company condition with BRWTRD but reads TRF and fills the TRF buffer, so the two
// choices do not overwrite each other.
void SLCTRF() {
  RunLookup<zunel::TRF_Record>(zunel::TRF, {.title = "Transacciones",
                                            .rightsKey = "Oskup:SlcTRF",
                                            .columns = TrfView::columns(),
                                            .cells = &TrfView::cells,
                                            .order = zunel::TRF.TRFLLAVE,
                                            .filter = ofCompany});
}

void SLCIPF() {
  RunLookup<zunel::IPF_Record>(zunel::IPF, {.title = "Imputaciones",
                                            .rightsKey = "Oskup:SlcIPF",
                                            .columns = IpfView::columns(),
                                            .cells = &IpfView::cells,
                                            .order = zunel::IPF.IPFLLAVE,
                                            .filter = ofCompany});
}

}  // namespace oskup

namespace oskan {

// Filters on the dimension alone; GLO::INDICE must be set first, and the company plays no part.
// The title is the same as that of BRWDTX, but the rights keys differ, so a user may hold one
// right without the other.
void BRWDTS() {
  RunLookup<zunel::DTS_Record>(zunel::DTS, {.title = "Valores de la Dimension",
                                            .rightsKey = "Oskan:BrwDTS",
                                            .columns = DtsView::columns(),
                                            .cells = &DtsView::cells,
                                            .order = zunel::DTS.DTSLLAVE,
                                            .filter = ofDimension});
}

void BRWDTX() {
  // Both conditions are joined when the window opens: INDICE "zona" gives UPPER(A.INDICE) =
  // (formatted ZONA) AND A.COMPANIA = (formatted company). Each helper returns a single
  // comparison, so no parentheses are needed; an OR added to either one would need them.
  RunLookup<zunel::DTX_Record>(zunel::DTX,
                               {.title = "Valores de la Dimension",
                                .rightsKey = "Oskan:BrwDTX",
                                .columns = DtxView::columns(),
                                .cells = &DtxView::cells,
                                .order = zunel::DTX.DTXLLAVE,
                                .filter = [] { return ofDimension() + " AND " + ofCompany(); }});
}

}  // namespace oskan
