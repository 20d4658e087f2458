#pragma once
// Record declarations of the orders and their lines, imputations, global orders, order types,
// the payment register, and the bank movements made when orders are authorized.
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// Orders: 'P' payment order, 'C' collection order. State blank live, 'A' annulled, 'R' reversed.
#define KERV_CIG_FIELDS(F)          \
  F(COMPANIA, CSTRING, 21)          \
  F(CNSCIG, CSTRING, 41)            \
  F(CLASE, CSTRING, 2)              \
  F(N_CBTE, CSTRING, 17)            \
  F(IDTERCERO, CSTRING, 21)         \
  F(FECHA, DATE, 0)                 \
  F(TIPO, CSTRING, 3)               \
  F(VALOR, REAL, 0)                 \
  F(N_ORDEN, CSTRING, 17)           \
  F(ORIGEN, CSTRING, 3)             \
  F(ESTADO, CSTRING, 2)             \
  F(ANO, CSTRING, 5)                \
  F(MES, CSTRING, 3)                \
  F(DIA, CSTRING, 3)                \
  F(CNSCIGT, CSTRING, 41)           \
  F(COMPROBANTE, CSTRING, 21)       \
  F(DOCUMENTO, CSTRING, 21)         \
  F(IND_MANUAL, CSTRING, 2)         \
  F(IND_IMPRESO, CSTRING, 2)        \
  F(IND_ANULADIRECTA, CSTRING, 2)   \
  F(ANOCNT, CSTRING, 5)             \
  F(MESCNT, CSTRING, 3)             \
  F(IND_BENEF, CSTRING, 2)          \
  F(NOM_BENEFICIARIO, CSTRING, 101) \
  F(CAJA, CSTRING, 5)               \
  F(TURNO, CSTRING, 5)              \
  F(USUARIO, CSTRING, 31)           \
  F(EST_CONTAB, CSTRING, 2)
#define KERV_CIG_KEYS(K)                                  \
  K(CIGLLAVE0, UNIQUE, "CNSCIG")                          \
  K(CIGLLAVE1, DUPS, "COMPANIA", "IDTERCERO", "CNSCIG")   \
  K(CIGLLAVE, DUPS, "COMPANIA", "N_CBTE", "CNSCIG")
KERV_TABLE(CIG, KERV_CIG_FIELDS, KERV_CIG_KEYS)

// Order lines, one per commitment an order pays or collects. State blank pending,
// '1' authorized, '2' paid, 'A' annulled, 'R' reversed; MCPCNS blank = not posted.
// Read and written back by SQL on the order or global order: rows carry a row identifier.
#define KERV_CIGD_FIELDS(F)     \
  F(CNSCIG, CSTRING, 41)        \
  F(CNSFCT, CSTRING, 41)        \
  F(N_FACTURA, CSTRING, 17)     \
  F(FORMAPAGO, CSTRING, 17)     \
  F(BANCO, CSTRING, 5)          \
  F(SUCURSAL, CSTRING, 21)      \
  F(CTA_BCO, CSTRING, 21)       \
  F(N_CHEQUE, CSTRING, 17)      \
  F(VALOR, REAL, 0)             \
  F(BANCOT, CSTRING, 5)         \
  F(SUCURSALT, CSTRING, 21)     \
  F(CTA_BCOT, CSTRING, 21)      \
  F(MCPCNS, CSTRING, 41)        \
  F(ESTADO, CSTRING, 2)         \
  F(TABLA, CSTRING, 11)         \
  F(TABLACNS, CSTRING, 41)      \
  F(CNSCIGT, CSTRING, 41)       \
  F(NROASIENTO, CSTRING, 41)    \
  F(FECHA_PAGO, DATE, 0)        \
  F(IDFILA, ROWID, 0)
#define KERV_CIGD_KEYS(K)                        \
  K(CIGDCNSCIG, DUPS, "CNSCIG", "CNSFCT")        \
  K(CIGDCNSCIGT, DUPS, "CNSCIGT")
KERV_TABLE(CIGD, KERV_CIGD_FIELDS, KERV_CIGD_KEYS)

// Order imputations: the value of an order applied to one commitment item, with the
// financial note item it consumes. Written back after SQL reads: rows carry a row identifier.
#define KERV_CIGH_FIELDS(F)     \
  F(CNSCIG, CSTRING, 41)        \
  F(CNSFCT, CSTRING, 41)        \
  F(N_CUOTA, SHORT, 0)          \
  F(IMPUTACION, CSTRING, 31)    \
  F(VALOR, REAL, 0)             \
  F(ESTADO, CSTRING, 2)         \
  F(NDCCNS, CSTRING, 41)        \
  F(N_CUOTANDC, SHORT, 0)       \
  F(CNSCIGT, CSTRING, 41)       \
  F(IDFILA, ROWID, 0)
#define KERV_CIGH_KEYS(K)                        \
  K(CIGHCNSCIG, DUPS, "CNSCIG", "CNSFCT")        \
  K(CIGHCNSCIGT, DUPS, "CNSCIGT")                \
  K(CIGHNDCCNS, DUPS, "NDCCNS")
KERV_TABLE(CIGH, KERV_CIGH_FIELDS, KERV_CIGH_KEYS)

// Links of orders to their global order.
#define KERV_CIGN_FIELDS(F)     \
  F(CNSCIG, CSTRING, 41)        \
  F(CNSCIGT, CSTRING, 41)       \
  F(IDFILA, ROWID, 0)
#define KERV_CIGN_KEYS(K)       \
  K(CIGNCNSCIG, DUPS, "CNSCIG")
KERV_TABLE(CIGN, KERV_CIGN_FIELDS, KERV_CIGN_KEYS)

// Global orders: authorized orders of one beneficiary under one total.
// State 'G' generated, 'R' reversed, 'A' annulled.
#define KERV_CIGT_FIELDS(F)          \
  F(COMPANIA, CSTRING, 21)           \
  F(CNSCIGT, CSTRING, 41)            \
  F(CLASE, CSTRING, 2)               \
  F(N_CBTE, CSTRING, 17)             \
  F(IDTERCERO, CSTRING, 21)          \
  F(FECHA, DATE, 0)                  \
  F(TIPO, CSTRING, 3)                \
  F(CAJA, CSTRING, 5)                \
  F(TURNO, CSTRING, 5)               \
  F(USUARIO, CSTRING, 31)            \
  F(ORIGEN, CSTRING, 3)              \
  F(VALOR, REAL, 0)                  \
  F(N_ORDEN, CSTRING, 17)            \
  F(ESTADO, CSTRING, 2)              \
  F(ANOCNT, CSTRING, 5)              \
  F(MESCNT, CSTRING, 3)              \
  F(IND_BENEF, CSTRING, 2)           \
  F(NOM_BENEFICIARIO, CSTRING, 101)  \
  F(ANO, CSTRING, 5)                 \
  F(MES, CSTRING, 3)                 \
  F(DIA, CSTRING, 3)
#define KERV_CIGT_KEYS(K)                                  \
  K(CIGTLLAVE0, UNIQUE, "CNSCIGT")                         \
  K(CIGTLLAVE, DUPS, "IDTERCERO", "N_CBTE", "CNSCIGT")
KERV_TABLE(CIGT, KERV_CIGT_FIELDS, KERV_CIGT_KEYS)

// Payment register of orders, kept outside this system. State '2'/'3' payment made,
// 'R' reversed with the order. Read by SQL on the order and written back as read.
#define KERV_CHQT_FIELDS(F)     \
  F(CNSCIG, CSTRING, 41)        \
  F(ESTADO, CSTRING, 2)         \
  F(FECHA_REV, DATE, 0)         \
  F(HORA_REV, TIME, 0)          \
  F(USUARIO_REV, CSTRING, 31)   \
  F(IDFILA, ROWID, 0)
#define KERV_CHQT_KEYS(K)       \
  K(CHQTCNSCIG, DUPS, "CNSCIG")
KERV_TABLE(CHQT, KERV_CHQT_FIELDS, KERV_CHQT_KEYS)

// Order types per class, naming the format library that prints the orders of the type.
#define KERV_TDR_FIELDS(F)      \
  F(CLASE, CSTRING, 2)          \
  F(TIPO, CSTRING, 3)           \
  F(DESCRIPCION, CSTRING, 41)   \
  F(FMTO_CIG, CSTRING, 21)
#define KERV_TDR_KEYS(K)                    \
  K(TDRLLAVE, UNIQUE, "CLASE", "TIPO")
KERV_TABLE(TDR, KERV_TDR_FIELDS, KERV_TDR_KEYS)

// Bank movement headers: the payment an authorized order or global order makes from one
// company account. TABLA "CIGT" or "CIGD" and TABLACNS name the source document.
#define KERV_MBC_FIELDS(F)            \
  F(CNSMBC, CSTRING, 41)              \
  F(COMPANIA, CSTRING, 21)            \
  F(ANO, CSTRING, 5)                  \
  F(MES, CSTRING, 3)                  \
  F(BANCO, CSTRING, 5)                \
  F(SUCURSAL, CSTRING, 21)            \
  F(CTA_BCO, CSTRING, 21)             \
  F(N_CHEQUE, CSTRING, 17)            \
  F(CPTBCO, CSTRING, 31)              \
  F(BENEFICIARIO, CSTRING, 21)        \
  F(FECHA, DATE, 0)                   \
  F(DB_CR, CSTRING, 3)                \
  F(VALOR, REAL, 0)                   \
  F(MONEDA, CSTRING, 4)               \
  F(CONCILIADO, CSTRING, 2)           \
  F(ESTADO_C, CSTRING, 2)             \
  F(UBICACION, CSTRING, 21)           \
  F(AREA, CSTRING, 21)                \
  F(DPTO, CSTRING, 21)                \
  F(SECCION, CSTRING, 21)             \
  F(SUCCIA, CSTRING, 21)              \
  F(CCOSTO, CSTRING, 21)              \
  F(PRODUCTO, CSTRING, 21)            \
  F(TABLA, CSTRING, 11)               \
  F(TABLACNS, CSTRING, 41)            \
  F(BANCOT, CSTRING, 5)               \
  F(SUCURSALT, CSTRING, 21)           \
  F(CTA_BCOT, CSTRING, 21)            \
  F(MCPCNS, CSTRING, 41)              \
  F(GRUPO, CSTRING, 21)               \
  F(SUBGRUPO, CSTRING, 21)            \
  F(PROYECTO, CSTRING, 21)            \
  F(ESTADO, CSTRING, 2)               \
  F(IND_BENEF, CSTRING, 2)            \
  F(NOM_BENEFICIARIO, CSTRING, 101)   \
  F(OBSERVACION, CSTRING, 12001)      \
  F(N_CBTE, CSTRING, 17)              \
  F(ANOCNT, CSTRING, 5)               \
  F(MESCNT, CSTRING, 3)               \
  F(USUARIO, CSTRING, 31)             \
  F(GRUPOUS, CSTRING, 5)              \
  F(DIA, CSTRING, 3)                  \
  F(TOTALDEBITO, REAL, 0)             \
  F(TOTALCREDITO, REAL, 0)            \
  F(CUOTA, REAL, 0)                   \
  F(TP_APLICACION, CSTRING, 2)        \
  F(VR_GASTO, REAL, 0)                \
  F(FORMAPAGO, CSTRING, 17)           \
  F(COMPROBANTE, CSTRING, 21)         \
  F(DOCUMENTO, CSTRING, 21)           \
  F(IND_TASA, CSTRING, 2)             \
  F(CPTCONC, CSTRING, 17)             \
  F(IND_ANTICIPO, SHORT, 0)           \
  F(PAGO_ANTICIPO, REAL, 0)           \
  F(OTRO_MOV, BYTE, 0)                \
  F(IND_CONVENIO, CSTRING, 2)         \
  F(CONVENIO, CSTRING, 21)            \
  F(CPTCONVENIO, CSTRING, 31)         \
  F(REFERENCIA1, CSTRING, 21)         \
  F(REFERENCIA2, CSTRING, 21)         \
  F(DETALLE, CSTRING, 81)             \
  F(INDIMPRESO, CSTRING, 2)           \
  F(NIVEL, CSTRING, 21)               \
  F(DIVISION, CSTRING, 21)            \
  F(SUBDIVISION, CSTRING, 21)         \
  F(IDSEDE, CSTRING, 6)               \
  F(CNSMBCC, CSTRING, 41)
#define KERV_MBC_KEYS(K)                \
  K(MBCLLAVE, UNIQUE, "CNSMBC")         \
  K(MBCTABLACNS, DUPS, "TABLACNS")
KERV_TABLE(MBC, KERV_MBC_FIELDS, KERV_MBC_KEYS)

// Bank movement lines, numbered by ITEM within the movement.
#define KERV_MBCD_FIELDS(F)         \
  F(CNSMBC, CSTRING, 41)            \
  F(ITEM, CSTRING, 5)               \
  F(CONCEPTO, CSTRING, 31)          \
  F(VALOR, REAL, 0)                 \
  F(DB_CR, CSTRING, 3)              \
  F(DOCUMENTO, CSTRING, 21)         \
  F(UBICACION, CSTRING, 21)         \
  F(AREA, CSTRING, 21)              \
  F(DPTO, CSTRING, 21)              \
  F(SECCION, CSTRING, 21)           \
  F(SUCCIA, CSTRING, 21)            \
  F(CCOSTO, CSTRING, 21)            \
  F(PRODUCTO, CSTRING, 21)          \
  F(GRUPO, CSTRING, 21)             \
  F(SUBGRUPO, CSTRING, 21)          \
  F(PROYECTO, CSTRING, 21)          \
  F(TP_APLICACION, CSTRING, 2)      \
  F(CXP_CXC, CSTRING, 2)            \
  F(BASE, REAL, 0)                  \
  F(TASA, REAL, 0)                  \
  F(CPTORETEN, CSTRING, 5)          \
  F(IDTERCERO, CSTRING, 21)         \
  F(DETALLE, CSTRING, 256)          \
  F(MCPCNS, CSTRING, 41)            \
  F(IND_MANUAL, SHORT, 0)           \
  F(NIVEL, CSTRING, 21)             \
  F(DIVISION, CSTRING, 21)          \
  F(SUBDIVISION, CSTRING, 21)       \
  F(MNJ_CONVENIO, CSTRING, 2)       \
  F(CONVENIO, CSTRING, 21)          \
  F(CPTCONVENIO, CSTRING, 31)       \
  F(REFERENCIA1, CSTRING, 21)       \
  F(REFERENCIA2, CSTRING, 21)       \
  F(IDSEDE, CSTRING, 6)             \
  F(CNSEMPZ, LONG, 0)
#define KERV_MBCD_KEYS(K)                       \
  K(MBCDLLAVE, UNIQUE, "CNSMBC", "ITEM")
KERV_TABLE(MBCD, KERV_MBCD_FIELDS, KERV_MBCD_KEYS)

// Bank balances per company account and month, kept by the accounting-functions library
// when it makes bank movements.
#define KERV_SBC_FIELDS(F)      \
  F(BANCO, CSTRING, 5)          \
  F(SUCURSAL, CSTRING, 21)      \
  F(CTA_BCO, CSTRING, 21)       \
  F(ANO, CSTRING, 5)            \
  F(MES, CSTRING, 3)            \
  F(SALDOINICIAL, REAL, 0)      \
  F(DEBITOS, REAL, 0)           \
  F(CREDITOS, REAL, 0)
#define KERV_SBC_KEYS(K)                                                  \
  K(SBCLLAVE, UNIQUE, "BANCO", "SUCURSAL", "CTA_BCO", "ANO", "MES")
KERV_TABLE(SBC, KERV_SBC_FIELDS, KERV_SBC_KEYS)

// clang-format on

}  // namespace zunel
