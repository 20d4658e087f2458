#pragma once
// Record declarations of the deferred charges with their periods and items, and what they
// are built from: deferral concepts, agreements, groupings, dimension values, currencies,
// distribution processes, deferral templates and transaction types.
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// Deferred charges: an amount spread over the months between F_INICIAL and F_FINAL.
// MCPCNS blank = the charge itself is not posted.
#define KERV_DFR_FIELDS(F)          \
  F(CNSDFR, CSTRING, 41)            \
  F(COMPANIA, CSTRING, 21)          \
  F(IDTERCERO, CSTRING, 21)         \
  F(N_FACTURA, CSTRING, 17)         \
  F(TRANSACCION, CSTRING, 17)       \
  F(F_INICIAL, DATE, 0)             \
  F(F_FINAL, DATE, 0)               \
  F(V_DIFERIDO, REAL, 0)            \
  F(VR_TOTAL, REAL, 0)              \
  F(ACUM_DIFER, REAL, 0)            \
  F(TIPO_CAL, CSTRING, 2)           \
  F(MONEDA, CSTRING, 4)             \
  F(F_CONTAB, DATE, 0)              \
  F(ESTADO, CSTRING, 2)             \
  F(MCPCNS, CSTRING, 41)            \
  F(USUARIO, CSTRING, 31)           \
  F(GRUPOUS, CSTRING, 5)            \
  F(EST_CONTAB, CSTRING, 2)         \
  F(ANO_I, CSTRING, 5)              \
  F(MES_I, CSTRING, 3)              \
  F(DIA_I, CSTRING, 3)              \
  F(ANO_F, CSTRING, 5)              \
  F(MES_F, CSTRING, 3)              \
  F(DIA_F, CSTRING, 3)              \
  F(IND_TASA, CSTRING, 2)           \
  F(VR_GASTO, REAL, 0)              \
  F(COMPROBANTE, CSTRING, 21)       \
  F(TP_APLICACION, CSTRING, 2)      \
  F(TOTALDEBITO, REAL, 0)           \
  F(TOTALCREDITO, REAL, 0)          \
  F(IND_FCT, CSTRING, 2)            \
  F(AMORTIZACION, REAL, 0)          \
  F(IND_CONVENIO, CSTRING, 2)       \
  F(CONVENIO, CSTRING, 21)          \
  F(CPTCONVENIO, CSTRING, 31)       \
  F(OBSERVACION, CSTRING, 12001)    \
  F(CNSEMPZ, LONG, 0)
#define KERV_DFR_KEYS(K)                                            \
  K(DFRLLAVE0, UNIQUE, "CNSDFR")                                    \
  K(DFRLLAVE1, DUPS, "COMPANIA", "N_FACTURA", "CNSDFR")             \
  K(DRFLLAVE, DUPS, "IDTERCERO", "CNSDFR")
KERV_TABLE(DFR, KERV_DFR_FIELDS, KERV_DFR_KEYS)

// Deferred-charge items: one accounting line to post in one month. PROYECTO is a padded
// text of 20, unlike the other dimensions. MCPCNS blank = pending.
#define KERV_DFRI_FIELDS(F)         \
  F(CNSDFR, CSTRING, 41)            \
  F(CNSDFRP, CSTRING, 41)           \
  F(N_CUOTA, SHORT, 0)              \
  F(CPTODFR, CSTRING, 31)           \
  F(IDMANUAL, CSTRING, 2)           \
  F(VR_TOTAL, REAL, 0)              \
  F(DB_CR, CSTRING, 3)              \
  F(F_CONTAB, DATE, 0)              \
  F(CCOSTO, CSTRING, 21)            \
  F(PROYECTO, STRING, 20)           \
  F(UBICACION, CSTRING, 21)         \
  F(AREA, CSTRING, 21)              \
  F(DPTO, CSTRING, 21)              \
  F(SUCURSAL, CSTRING, 21)          \
  F(SECCION, CSTRING, 21)           \
  F(PRODUCTO, CSTRING, 21)          \
  F(GRUPO, CSTRING, 21)             \
  F(SUBGRUPO, CSTRING, 21)          \
  F(MCPCNS, CSTRING, 41)            \
  F(FACTOR, CSTRING, 2)             \
  F(TASA, REAL, 0)                  \
  F(BASE, REAL, 0)                  \
  F(ANO, CSTRING, 5)                \
  F(MES, CSTRING, 3)                \
  F(DIA, CSTRING, 3)                \
  F(COMPROBANTE, CSTRING, 21)       \
  F(DOCUMENTO, CSTRING, 21)         \
  F(TP_APLICACION, CSTRING, 2)      \
  F(IND_DIFERIDO, CSTRING, 2)       \
  F(DIVISION, CSTRING, 21)          \
  F(SUBDIVISION, CSTRING, 21)       \
  F(MNJ_CONVENIO, CSTRING, 2)       \
  F(CONVENIO, CSTRING, 21)          \
  F(CPTCONVENIO, CSTRING, 31)       \
  F(CNSEMPZ, LONG, 0)
#define KERV_DFRI_KEYS(K)                                       \
  K(DFRILLAVE, UNIQUE, "CNSDFR", "CNSDFRP", "N_CUOTA")
KERV_TABLE(DFRI, KERV_DFRI_FIELDS, KERV_DFRI_KEYS)

// Deferred-charge periods: one per charge and month that has items.
#define KERV_DFRP_FIELDS(F)         \
  F(CNSDFR, CSTRING, 41)            \
  F(CNSDFRP, CSTRING, 41)           \
  F(COMPANIA, CSTRING, 21)          \
  F(IDTERCERO, CSTRING, 21)         \
  F(N_FACTURA, CSTRING, 17)         \
  F(TRANSACCION, CSTRING, 17)       \
  F(FECHA, DATE, 0)                 \
  F(VALOR, REAL, 0)                 \
  F(ACUM_DIFER, REAL, 0)            \
  F(TIPO_CAL, CSTRING, 2)           \
  F(MONEDA, CSTRING, 4)             \
  F(F_CONTAB, DATE, 0)              \
  F(ESTADO, CSTRING, 2)             \
  F(MCPCNS, CSTRING, 41)            \
  F(USUARIO, CSTRING, 31)           \
  F(GRUPOUS, CSTRING, 5)            \
  F(EST_CONTAB, CSTRING, 2)         \
  F(ANO, CSTRING, 5)                \
  F(MES, CSTRING, 3)                \
  F(DIA, CSTRING, 3)                \
  F(IND_TASA, CSTRING, 2)           \
  F(VR_GASTO, REAL, 0)              \
  F(COMPROBANTE, CSTRING, 21)       \
  F(DOCUMENTO, CSTRING, 21)         \
  F(TP_APLICACION, CSTRING, 2)      \
  F(TOTALDEBITO, REAL, 0)           \
  F(TOTALCREDITO, REAL, 0)          \
  F(IND_CONVENIO, CSTRING, 2)
#define KERV_DFRP_KEYS(K)                               \
  K(DFRPLLAVE, UNIQUE, "CNSDFR", "CNSDFRP")
KERV_TABLE(DFRP, KERV_DFRP_FIELDS, KERV_DFRP_KEYS)

// Deferral concepts with their default nature and posting policy.
#define KERV_CPD_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(CONCEPTO, CSTRING, 31)      \
  F(DESCRIPCION, CSTRING, 31)   \
  F(NTZ, CSTRING, 3)            \
  F(POLCONTABLE, CSTRING, 17)
#define KERV_CPD_KEYS(K)                                \
  K(CPDLLAVE, UNIQUE, "COMPANIA", "CONCEPTO")
KERV_TABLE(CPD, KERV_CPD_FIELDS, KERV_CPD_KEYS)

// Analytic dimensions an item of the deferral concept must carry.
#define KERV_CPDR_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(CONCEPTO, CSTRING, 31)      \
  F(INDICE, CSTRING, 21)
#define KERV_CPDR_KEYS(K)                                           \
  K(CPDRLLAVE, UNIQUE, "COMPANIA", "CONCEPTO", "INDICE")
KERV_TABLE(CPDR, KERV_CPDR_FIELDS, KERV_CPDR_KEYS)

// Agreements a deferred charge may name.
#define KERV_CNV_FIELDS(F)      \
  F(CONVENIO, CSTRING, 21)      \
  F(DESCRIPCION, CSTRING, 61)
#define KERV_CNV_KEYS(K)                \
  K(CNVLLAVE, UNIQUE, "CONVENIO")
KERV_TABLE(CNV, KERV_CNV_FIELDS, KERV_CNV_KEYS)

// Concepts of an agreement.
#define KERV_CPTV_FIELDS(F)     \
  F(CONCEPTO, CSTRING, 5)       \
  F(CONVENIO, CSTRING, 21)      \
  F(DESCRIPCION, CSTRING, 61)
#define KERV_CPTV_KEYS(K)                               \
  K(CPTVLLAVE, UNIQUE, "CONCEPTO", "CONVENIO")
KERV_TABLE(CPTV, KERV_CPTV_FIELDS, KERV_CPTV_KEYS)

// Members of reference groupings, such as the concepts of "AGC:Suministro".
#define KERV_CUGH_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(AGRUPACION, CSTRING, 21)    \
  F(REFERENCIA, CSTRING, 31)    \
  F(SIGNO, CSTRING, 2)          \
  F(FACTOR, REAL, 0)
#define KERV_CUGH_KEYS(K)                                               \
  K(CUGHLLAVE, UNIQUE, "COMPANIA", "AGRUPACION", "REFERENCIA")
KERV_TABLE(CUGH, KERV_CUGH_FIELDS, KERV_CUGH_KEYS)

// Where a dimension's values live: INDCIA non-zero per company (DTX), zero shared (DTS).
#define KERV_DTR_FIELDS(F)      \
  F(INDICE, CSTRING, 21)        \
  F(INDCIA, BYTE, 0)
#define KERV_DTR_KEYS(K)                \
  K(DTRLLAVE, UNIQUE, "INDICE")
KERV_TABLE(DTR, KERV_DTR_FIELDS, KERV_DTR_KEYS)

// Dimension values shared by all companies.
#define KERV_DTS_FIELDS(F)      \
  F(INDICE, CSTRING, 21)        \
  F(CODIGO, CSTRING, 21)        \
  F(DESCRIPCION, CSTRING, 61)
#define KERV_DTS_KEYS(K)                            \
  K(DTSLLAVE, UNIQUE, "INDICE", "CODIGO")
KERV_TABLE(DTS, KERV_DTS_FIELDS, KERV_DTS_KEYS)

// Parent-child links of dimension values.
#define KERV_DTUP_FIELDS(F)     \
  F(INDICEPAPA, CSTRING, 21)    \
  F(CODIGOPAPA, CSTRING, 21)    \
  F(INDICEHIJO, CSTRING, 21)    \
  F(CODIGOHIJO, CSTRING, 21)    \
  F(COMPANIA, CSTRING, 21)
#define KERV_DTUP_KEYS(K)                                                                   \
  K(DTUPLLAVE, UNIQUE, "COMPANIA", "INDICEPAPA", "CODIGOPAPA", "INDICEHIJO", "CODIGOHIJO")
KERV_TABLE(DTUP, KERV_DTUP_FIELDS, KERV_DTUP_KEYS)

// Dimension values per company.
#define KERV_DTX_FIELDS(F)      \
  F(INDICE, CSTRING, 21)        \
  F(CODIGO, CSTRING, 21)        \
  F(COMPANIA, CSTRING, 21)      \
  F(DESCRIPCION, CSTRING, 61)
#define KERV_DTX_KEYS(K)                                    \
  K(DTXLLAVE, UNIQUE, "INDICE", "CODIGO", "COMPANIA")
KERV_TABLE(DTX, KERV_DTX_FIELDS, KERV_DTX_KEYS)

// Currencies.
#define KERV_MND_FIELDS(F)      \
  F(MONEDA, CSTRING, 4)         \
  F(DESCRIPCION, CSTRING, 31)
#define KERV_MND_KEYS(K)                \
  K(MNDLLAVE, UNIQUE, "MONEDA")
KERV_TABLE(MND, KERV_MND_FIELDS, KERV_MND_KEYS)

// Distribution processes: the dimension over which a process spreads a value.
#define KERV_PDR_FIELDS(F)      \
  F(PROCESO, CSTRING, 21)       \
  F(DESCRIPCION, CSTRING, 51)   \
  F(INDICE, CSTRING, 21)        \
  F(CUENTA, CSTRING, 31)        \
  F(IDTERCERO, CSTRING, 21)
#define KERV_PDR_KEYS(K)                \
  K(PDRLLAVE, UNIQUE, "PROCESO")
KERV_TABLE(PDR, KERV_PDR_FIELDS, KERV_PDR_KEYS)

// Lines of a distribution process: TP_FACTOR 'P' percentage, 'V' fixed value. Taken in the
// order they were stored.
#define KERV_PDRI_FIELDS(F)     \
  F(PROCESO, CSTRING, 21)       \
  F(ITEM, SHORT, 0)             \
  F(TP_FACTOR, CSTRING, 2)      \
  F(VALOR, REAL, 0)             \
  F(DATO, CSTRING, 21)          \
  F(CUENTA, CSTRING, 31)        \
  F(IDTERCERO, CSTRING, 21)     \
  F(IDFILA, ROWID, 0)
#define KERV_PDRI_KEYS(K)                       \
  K(PDRILLAVE, DUPS, "PROCESO", "IDFILA")
KERV_TABLE(PDRI, KERV_PDRI_FIELDS, KERV_PDRI_KEYS)

// Deferral templates with the policy of the posting of a charge made from them.
#define KERV_TRD_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(TRANSACCION, CSTRING, 17)   \
  F(DESCRIPCION, CSTRING, 61)   \
  F(POLCONTABLE, CSTRING, 17)
#define KERV_TRD_KEYS(K)                                \
  K(TRDLLAVE, UNIQUE, "COMPANIA", "TRANSACCION")
KERV_TABLE(TRD, KERV_TRD_FIELDS, KERV_TRD_KEYS)

// Lines of a deferral template: TP_FACTOR 'P' percentage, 'V' value, 'N' whole instalment.
// Taken in the order they were stored.
#define KERV_TRDI_FIELDS(F)         \
  F(COMPANIA, CSTRING, 21)          \
  F(TRANSACCION, CSTRING, 17)       \
  F(CONCEPTO, CSTRING, 31)          \
  F(DB_CR, CSTRING, 3)              \
  F(INDICEDEFAULT, CSTRING, 21)     \
  F(CCOSTO, CSTRING, 21)            \
  F(PROYECTO, CSTRING, 21)          \
  F(UBICACION, CSTRING, 21)         \
  F(AREA, CSTRING, 21)              \
  F(DPTO, CSTRING, 21)              \
  F(SUCURSAL, CSTRING, 21)          \
  F(SECCION, CSTRING, 21)           \
  F(PRODUCTO, CSTRING, 21)          \
  F(GRUPO, CSTRING, 21)             \
  F(SUBGRUPO, CSTRING, 21)          \
  F(TP_FACTOR, CSTRING, 2)          \
  F(VALOR, REAL, 0)                 \
  F(IDFILA, ROWID, 0)
#define KERV_TRDI_KEYS(K)                                       \
  K(TRDILLAVE, DUPS, "COMPANIA", "TRANSACCION", "IDFILA")
KERV_TABLE(TRDI, KERV_TRDI_FIELDS, KERV_TRDI_KEYS)

// Transaction types.
#define KERV_TRF_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(TRANSACCION, CSTRING, 17)   \
  F(DESCRIPCION, CSTRING, 61)
#define KERV_TRF_KEYS(K)                                \
  K(TRFLLAVE, UNIQUE, "COMPANIA", "TRANSACCION")
KERV_TABLE(TRF, KERV_TRF_FIELDS, KERV_TRF_KEYS)

// Lines of a transaction type. IND_PROCESO '1': a distribution process (TRFP) spreads the
// line. Taken in the order they were stored.
#define KERV_TRFI_FIELDS(F)         \
  F(COMPANIA, CSTRING, 21)          \
  F(TRANSACCION, CSTRING, 17)       \
  F(IMPUTACION, CSTRING, 31)        \
  F(TP_FACTOR, CSTRING, 2)          \
  F(VALOR, REAL, 0)                 \
  F(DB_CR, CSTRING, 3)              \
  F(ITEM, SHORT, 0)                 \
  F(INDICEDEFAULT, CSTRING, 2)      \
  F(CCOSTO, CSTRING, 21)            \
  F(PROYECTO, CSTRING, 21)          \
  F(UBICACION, CSTRING, 21)         \
  F(AREA, CSTRING, 21)              \
  F(DPTO, CSTRING, 21)              \
  F(SUCURSAL, CSTRING, 21)          \
  F(SECCION, CSTRING, 21)           \
  F(PRODUCTO, CSTRING, 21)          \
  F(GRUPO, CSTRING, 21)             \
  F(SUBGRUPO, CSTRING, 21)          \
  F(IND_PROCESO, CSTRING, 2)        \
  F(IDFILA, ROWID, 0)
#define KERV_TRFI_KEYS(K)                                       \
  K(TRFILLAVE, DUPS, "COMPANIA", "TRANSACCION", "IDFILA")
KERV_TABLE(TRFI, KERV_TRFI_FIELDS, KERV_TRFI_KEYS)

// Distribution process of a transaction line.
#define KERV_TRFP_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(TRANSACCION, CSTRING, 17)   \
  F(IMPUTACION, CSTRING, 31)    \
  F(ITEM, SHORT, 0)             \
  F(PROCESO, CSTRING, 21)
#define KERV_TRFP_KEYS(K)                                                   \
  K(TRFPLLAVE, UNIQUE, "COMPANIA", "TRANSACCION", "IMPUTACION", "ITEM")
KERV_TABLE(TRFP, KERV_TRFP_FIELDS, KERV_TRFP_KEYS)

// Opened with the dimension tables by the item forms; no column is read.
#define KERV_TRCP_FIELDS(F)     \
  F(IDFILA, ROWID, 0)
#define KERV_TRCP_KEYS(K)
KERV_TABLE(TRCP, KERV_TRCP_FIELDS, KERV_TRCP_KEYS)

// clang-format on

}  // namespace zunel
