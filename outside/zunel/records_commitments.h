#pragma once
// Record declarations of the financial commitments and their items, commitment types,
// financial notes and their items, imputations with their required dimensions, and staff.
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// Financial commitments: invoices payable 'P' or receivable 'C'. EST_CONTAB blank none
// posted, 'P' some items posted, 'C' all posted.
#define KERV_FCT_FIELDS(F)          \
  F(CNSFCT, CSTRING, 41)            \
  F(COMPANIA, CSTRING, 21)          \
  F(CLASE, CSTRING, 2)              \
  F(IDTERCERO, CSTRING, 21)         \
  F(N_FACTURA, CSTRING, 17)         \
  F(F_FACTURA, DATE, 0)             \
  F(TIPO, CSTRING, 21)              \
  F(ESTADO, CSTRING, 2)             \
  F(DIFERIDO, CSTRING, 2)           \
  F(EST_CONTAB, CSTRING, 2)         \
  F(ANOCNT, CSTRING, 5)             \
  F(MESCNT, CSTRING, 3)             \
  F(COMPROBANTE, CSTRING, 21)       \
  F(DOCUMENTO, CSTRING, 21)         \
  F(ANO, CSTRING, 5)                \
  F(MES, CSTRING, 3)                \
  F(CNSDFR, CSTRING, 41)            \
  F(ACUM_PAG, REAL, 0)              \
  F(AMORTIZACION, LONG, 0)          \
  F(COBRADOR, CSTRING, 21)          \
  F(CONCEPTO, CSTRING, 12001)       \
  F(CONVENIO, CSTRING, 21)          \
  F(CPTCONVENIO, CSTRING, 31)       \
  F(F_INICIAL, DATE, 0)             \
  F(F_VENCE, DATE, 0)               \
  F(F_VIGENCIA, DATE, 0)            \
  F(IND_CONVENIO, CSTRING, 2)       \
  F(MONEDA, CSTRING, 4)             \
  F(PLAZO, LONG, 0)                 \
  F(SUBTIPO, CSTRING, 21)           \
  F(TIPO_CAL, CSTRING, 2)           \
  F(TRANSACCION, CSTRING, 17)       \
  F(USUARIO, CSTRING, 31)           \
  F(VENDEDOR, CSTRING, 21)          \
  F(VR_FACTURA, REAL, 0)            \
  F(VR_TOTAL, REAL, 0)
#define KERV_FCT_KEYS(K)                \
  K(FCTLLAVE0, UNIQUE, "CNSFCT")
KERV_TABLE(FCT, KERV_FCT_FIELDS, KERV_FCT_KEYS)

// Commitment items. N_NOTA blank = the commitment's own item, 'R' retention, other = the
// note that made the item; MCPCNS blank = not posted.
#define KERV_FCTI_FIELDS(F)     \
  F(CNSFCT, CSTRING, 41)        \
  F(N_CUOTA, SHORT, 0)          \
  F(IMPUTACION, CSTRING, 31)    \
  F(VR_TOTAL, REAL, 0)          \
  F(N_NOTA, CSTRING, 17)        \
  F(CCOSTO, CSTRING, 21)        \
  F(PROYECTO, CSTRING, 21)      \
  F(UBICACION, CSTRING, 21)     \
  F(AREA, CSTRING, 21)          \
  F(DPTO, CSTRING, 21)          \
  F(SUCURSAL, CSTRING, 21)      \
  F(SECCION, CSTRING, 21)       \
  F(PRODUCTO, CSTRING, 21)      \
  F(GRUPO, CSTRING, 21)         \
  F(SUBGRUPO, CSTRING, 21)      \
  F(BASE, REAL, 0)              \
  F(TASA, REAL, 0)              \
  F(CPTORETEN, CSTRING, 5)      \
  F(CNSCIG, CSTRING, 41)        \
  F(MCPCNS, CSTRING, 41)        \
  F(IDTERCERO, CSTRING, 21)     \
  F(DETALLE, CSTRING, 256)      \
  F(ACUM_PAG, REAL, 0)          \
  F(DB_CR, CSTRING, 3)          \
  F(ESTADO, CSTRING, 2)         \
  F(F_P_C, DATE, 0)
#define KERV_FCTI_KEYS(K)                           \
  K(FCTILLAVE, UNIQUE, "CNSFCT", "N_CUOTA")
KERV_TABLE(FCTI, KERV_FCTI_FIELDS, KERV_FCTI_KEYS)

// Commitment types per class, with the voucher type of their commitments.
#define KERV_CFTP_FIELDS(F)     \
  F(CLASE, CSTRING, 2)          \
  F(TIPO, CSTRING, 21)          \
  F(DESCRIPCION, CSTRING, 61)   \
  F(COMPROBANTE, CSTRING, 21)
#define KERV_CFTP_KEYS(K)                           \
  K(CFTPLLAVE, UNIQUE, "CLASE", "TIPO")
KERV_TABLE(CFTP, KERV_CFTP_FIELDS, KERV_CFTP_KEYS)

// Financial notes: CLASENOTA 'C' credit note, other debit note. ESTADO blank live,
// 'A' annulled, 'R' reversed; EST_CONTAB 'C' once a line of the note is posted.
#define KERV_NDC_FIELDS(F)          \
  F(NDCCNS, CSTRING, 41)            \
  F(COMPANIA, CSTRING, 21)          \
  F(N_NOTA, CSTRING, 17)            \
  F(CLASENOTA, CSTRING, 2)          \
  F(IDTERCERO, CSTRING, 21)         \
  F(FECHA, DATE, 0)                 \
  F(ESTADO, CSTRING, 2)             \
  F(ANOCNT, CSTRING, 5)             \
  F(MESCNT, CSTRING, 3)             \
  F(EST_CONTAB, CSTRING, 2)         \
  F(ACUMPAG, REAL, 0)               \
  F(ANO, CSTRING, 5)                \
  F(CLASE, CSTRING, 2)              \
  F(CNSFCT, CSTRING, 41)            \
  F(COMPROBANTE, CSTRING, 21)       \
  F(DOCUMENTO, CSTRING, 21)         \
  F(MES, CSTRING, 3)                \
  F(OBSERVACIONES, CSTRING, 256)    \
  F(VALORT, REAL, 0)
#define KERV_NDC_KEYS(K)                                        \
  K(NDCLLAVE0, UNIQUE, "NDCCNS")                                \
  K(NDCLLAVE2, DUPS, "CLASE", "IDTERCERO", "NDCCNS")
KERV_TABLE(NDC, KERV_NDC_FIELDS, KERV_NDC_KEYS)

// Financial note items. The release of a note blanks CNSFCT on every item, so NDCHLLAVE
// admits duplicates and rows carry a row identifier. CAMBIANTZ '1': the natures of the
// item's policy entries are exchanged.
#define KERV_NDCH_FIELDS(F)     \
  F(NDCCNS, CSTRING, 41)        \
  F(CNSFCT, CSTRING, 41)        \
  F(N_FACTURA, CSTRING, 17)     \
  F(VALOR, REAL, 0)             \
  F(IMPUTACION, CSTRING, 31)    \
  F(MONEDA, CSTRING, 4)         \
  F(N_CUOTA, SHORT, 0)          \
  F(MCPCNS, CSTRING, 41)        \
  F(CCOSTO, CSTRING, 21)        \
  F(PROYECTO, CSTRING, 21)      \
  F(UBICACION, CSTRING, 21)     \
  F(AREA, CSTRING, 21)          \
  F(DPTO, CSTRING, 21)          \
  F(SUCURSAL, CSTRING, 21)      \
  F(SECCION, CSTRING, 21)       \
  F(PRODUCTO, CSTRING, 21)      \
  F(GRUPO, CSTRING, 21)         \
  F(SUBGRUPO, CSTRING, 21)      \
  F(BASE, REAL, 0)              \
  F(TASA, REAL, 0)              \
  F(CPTORETEN, CSTRING, 5)      \
  F(CAMBIANTZ, CSTRING, 2)      \
  F(ACUMPAG, REAL, 0)           \
  F(CNSCIG, CSTRING, 41)        \
  F(CUOTA_APL, SHORT, 0)        \
  F(FECHA_APL, DATE, 0)         \
  F(IND_APL, CSTRING, 2)        \
  F(IND_FCT, CSTRING, 2)        \
  F(IDFILA, ROWID, 0)
#define KERV_NDCH_KEYS(K)                                       \
  K(NDCHLLAVE, DUPS, "NDCCNS", "CNSFCT", "N_CUOTA")             \
  K(NDCHCNSCIG, DUPS, "CNSCIG")
KERV_TABLE(NDCH, KERV_NDCH_FIELDS, KERV_NDCH_KEYS)

// Imputations (accounting concepts) with their policy. NTZ and NATURALEZA both hold the
// nature "DB"/"CR": different readers name one or the other.
#define KERV_IPF_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(IMPUTACION, CSTRING, 31)    \
  F(DESCRIPCION, CSTRING, 61)   \
  F(POLCONTABLE, CSTRING, 17)   \
  F(NATURALEZA, CSTRING, 3)     \
  F(NTZ, CSTRING, 3)
#define KERV_IPF_KEYS(K)                                \
  K(IPFLLAVE, UNIQUE, "COMPANIA", "IMPUTACION")
KERV_TABLE(IPF, KERV_IPF_FIELDS, KERV_IPF_KEYS)

// Opened with the imputations; no column is read.
#define KERV_IPFB_FIELDS(F)     \
  F(IDFILA, ROWID, 0)
#define KERV_IPFB_KEYS(K)
KERV_TABLE(IPFB, KERV_IPFB_FIELDS, KERV_IPFB_KEYS)

// Analytic dimensions an item with the imputation requires.
#define KERV_IPFR_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(IMPUTACION, CSTRING, 31)    \
  F(INDICE, CSTRING, 21)        \
  F(ORIGEN, CSTRING, 21)
#define KERV_IPFR_KEYS(K)                                           \
  K(IPFRLLAVE, UNIQUE, "COMPANIA", "IMPUTACION", "INDICE")
KERV_TABLE(IPFR, KERV_IPFR_FIELDS, KERV_IPFR_KEYS)

// Staff: the sellers and collectors of commitments.
#define KERV_FUN_FIELDS(F)      \
  F(FUNCIONARIO, CSTRING, 21)   \
  F(NOMBRES, CSTRING, 41)       \
  F(APELLIDOS, CSTRING, 41)
#define KERV_FUN_KEYS(K)                \
  K(FUNLLAVE, UNIQUE, "FUNCIONARIO")
KERV_TABLE(FUN, KERV_FUN_FIELDS, KERV_FUN_KEYS)

// clang-format on

}  // namespace zunel
