#pragma once
// Record declarations of the general ledger: vouchers and their lines, account balances,
// voucher types and issued numbers, periods, the chart of accounts with the dimensions each
// account requires, the posting parameters and the inflation adjustment accounts.
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// Voucher headers. FECHA_MDF and FCH_PRG hold a date followed by a time.
#define KERV_MCP_FIELDS(F)          \
  F(COMPANIA, CSTRING, 21)          \
  F(MCPCNS, CSTRING, 41)            \
  F(COMPROBANTE, CSTRING, 21)       \
  F(DOCUMENTO, CSTRING, 21)         \
  F(ANO, CSTRING, 5)                \
  F(MES, CSTRING, 3)                \
  F(FECHACTABLE, DATE, 0)           \
  F(TOTALDEBITO, REAL, 0)           \
  F(TOTALCREDITO, REAL, 0)          \
  F(NROASIENTOS, LONG, 0)           \
  F(REFERENCIA1, CSTRING, 21)       \
  F(REFERENCIA2, CSTRING, 21)       \
  F(DEBITOSCTL, REAL, 0)            \
  F(CREDITOSCTL, REAL, 0)           \
  F(ASIENTOSCTL, LONG, 0)           \
  F(USUARIO, CSTRING, 31)           \
  F(FECHA_MDF, STRING, 8)           \
  F(LOTE, CSTRING, 21)              \
  F(DETALLE, CSTRING, 81)           \
  F(GRUPOUS, CSTRING, 5)            \
  F(DIA, CSTRING, 3)                \
  F(IND_CONVENIO, CSTRING, 2)       \
  F(CONVENIO, CSTRING, 21)          \
  F(CPTCONVENIO, CSTRING, 31)       \
  F(OBSERVACION, CSTRING, 12001)    \
  F(INDIMPRESO, CSTRING, 2)         \
  F(FCH_PRG, STRING, 8)             \
  F(CNSEMPZ, LONG, 0)               \
  F(ANO_CAUS, CSTRING, 5)           \
  F(MES_CAUS, CSTRING, 3)           \
  F(TABLA, CSTRING, 9)              \
  F(CNSTABLA, CSTRING, 41)          \
  F(ESTRUCTURA, CSTRING, 41)        \
  F(LIBRO, CSTRING, 17)
#define KERV_MCP_KEYS(K)                                                          \
  K(MCPLLAVE, UNIQUE, "COMPANIA", "MCPCNS")                                       \
  K(MCPPERIODO, DUPS, "COMPANIA", "ANO", "MES", "COMPROBANTE", "DOCUMENTO")
KERV_TABLE(MCP, KERV_MCP_FIELDS, KERV_MCP_KEYS)

// Voucher lines: account, third party, nature "DB"/"CR", value, the analytic dimensions,
// the source table and key (CNSTABLA) and the key of the procedure that wrote the line.
#define KERV_MCH_FIELDS(F)          \
  F(COMPANIA, CSTRING, 21)          \
  F(ANO, CSTRING, 5)                \
  F(MES, CSTRING, 3)                \
  F(UBICACION, CSTRING, 21)         \
  F(MCPCNS, CSTRING, 41)            \
  F(COMPROBANTE, CSTRING, 21)       \
  F(DOCUMENTO, CSTRING, 21)         \
  F(NROASIENTO, CSTRING, 41)        \
  F(FECHACTABLE, DATE, 0)           \
  F(CUENTA, CSTRING, 31)            \
  F(IDTERCERO, CSTRING, 21)         \
  F(DETALLE, CSTRING, 61)           \
  F(VALOR, REAL, 0)                 \
  F(CANTIDAD, REAL, 0)              \
  F(TIPO, CSTRING, 3)               \
  F(MONEDA, CSTRING, 4)             \
  F(TASA, REAL, 0)                  \
  F(VALOROTRO, REAL, 0)             \
  F(VALORBASE, REAL, 0)             \
  F(PORCENTAJE, REAL, 0)            \
  F(CPTORETEN, CSTRING, 5)          \
  F(REFERENCIA2, CSTRING, 21)       \
  F(REFERENCIA1, CSTRING, 21)       \
  F(CCOSTO, CSTRING, 21)            \
  F(AREA, CSTRING, 21)              \
  F(DPTO, CSTRING, 21)              \
  F(GRUPO, CSTRING, 21)             \
  F(SUBGRUPO, CSTRING, 21)          \
  F(PRODUCTO, CSTRING, 21)          \
  F(SECCION, CSTRING, 21)           \
  F(SUCURSAL, CSTRING, 21)          \
  F(BANCO_G, CSTRING, 5)            \
  F(SUCURSAL_G, CSTRING, 21)        \
  F(CTA_BCO_G, CSTRING, 21)         \
  F(N_CHEQUE, CSTRING, 21)          \
  F(USUARIO, CSTRING, 31)           \
  F(FECHA_MDF, STRING, 8)           \
  F(PROGRAMA, CSTRING, 21)          \
  F(AUXILIAR, CSTRING, 131)         \
  F(TABLA, CSTRING, 9)              \
  F(CNSTABLA, CSTRING, 41)          \
  F(PROYECTO, CSTRING, 21)          \
  F(NIVEL, CSTRING, 21)             \
  F(IDSEDE, CSTRING, 6)             \
  F(CNSPUC, CSTRING, 31)            \
  F(DIA, CSTRING, 3)                \
  F(DIVISION, CSTRING, 21)          \
  F(SUBDIVISION, CSTRING, 21)       \
  F(N_CUOTA, USHORT, 0)             \
  F(IDMANUAL, CSTRING, 2)           \
  F(MNJ_CONVENIO, CSTRING, 2)       \
  F(CONVENIO, CSTRING, 21)          \
  F(CPTCONVENIO, CSTRING, 31)       \
  F(LOTE_SUMINISTRO, CSTRING, 41)   \
  F(FCH_PRG, STRING, 8)             \
  F(REMISION, CSTRING, 21)          \
  F(N_PRESTAMO, CSTRING, 13)        \
  F(CNSEMPZ, LONG, 0)               \
  F(INDCPTORET, CSTRING, 2)         \
  F(ANO_CAUS, CSTRING, 5)           \
  F(MES_CAUS, CSTRING, 3)           \
  F(DOCUMENTOEQ, CSTRING, 21)       \
  F(LIBRO, CSTRING, 17)             \
  F(IMPUTACION, CSTRING, 31)
#define KERV_MCH_KEYS(K)                                        \
  K(MCHLLAVE, UNIQUE, "COMPANIA", "MCPCNS", "NROASIENTO")       \
  K(MCHMCPCNS, DUPS, "MCPCNS")                                  \
  K(MCHCNSTABLA, DUPS, "CNSTABLA")
KERV_TABLE(MCH, KERV_MCH_FIELDS, KERV_MCH_KEYS)

// Account balances per company, period, account and the eleven analytic dimensions,
// kept by the balance update of every voucher line.
#define KERV_SAC_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(ANO, CSTRING, 5)            \
  F(MES, CSTRING, 3)            \
  F(CUENTA, CSTRING, 31)        \
  F(IDTERCERO, CSTRING, 21)     \
  F(UBICACION, CSTRING, 21)     \
  F(CCOSTO, CSTRING, 21)        \
  F(AREA, CSTRING, 21)          \
  F(DPTO, CSTRING, 21)          \
  F(GRUPO, CSTRING, 21)         \
  F(SUBGRUPO, CSTRING, 21)      \
  F(PRODUCTO, CSTRING, 21)      \
  F(SECCION, CSTRING, 21)       \
  F(SUCURSAL, CSTRING, 21)      \
  F(PROYECTO, CSTRING, 21)      \
  F(SALDOINICIAL, REAL, 0)      \
  F(DEBITOS, REAL, 0)           \
  F(CREDITOS, REAL, 0)
#define KERV_SAC_KEYS(K)                                                                   \
  K(SACLLAVE, UNIQUE, "COMPANIA", "ANO", "MES", "CUENTA", "IDTERCERO", "UBICACION",       \
    "CCOSTO", "AREA", "DPTO", "GRUPO", "SUBGRUPO", "PRODUCTO", "SECCION", "SUCURSAL",     \
    "PROYECTO")
KERV_TABLE(SAC, KERV_SAC_FIELDS, KERV_SAC_KEYS)

// Voucher types per company. POR_MES not blank and not "0": numbers run per year and month.
#define KERV_CBT_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(COMPROBANTE, CSTRING, 21)   \
  F(DESCRIPCION, CSTRING, 46)   \
  F(POR_MES, CSTRING, 2)
#define KERV_CBT_KEYS(K)                                \
  K(CBTLLAVE, UNIQUE, "COMPANIA", "COMPROBANTE")
KERV_TABLE(CBT, KERV_CBT_FIELDS, KERV_CBT_KEYS)

// Document numbers issued per company, voucher type and numbering period (year, or year
// and month), kept by the voucher numbering of the accounting-functions library.
#define KERV_CBTN_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(COMPROBANTE, CSTRING, 21)   \
  F(PERIODO, CSTRING, 12)       \
  F(NUMERO, LONG, 0)
#define KERV_CBTN_KEYS(K)                                                   \
  K(CBTNLLAVE, UNIQUE, "COMPANIA", "COMPROBANTE", "PERIODO", "NUMERO")
KERV_TABLE(CBTN, KERV_CBTN_FIELDS, KERV_CBTN_KEYS)

// Accounting periods: first and last day, closed flag, inflation adjustment booked and its
// percentage. MES holds two digits ("03").
#define KERV_CPC_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(ANO, CSTRING, 5)            \
  F(MES, CSTRING, 3)            \
  F(F_INICIAL, DATE, 0)         \
  F(F_FINAL, DATE, 0)           \
  F(CERRADO, SHORT, 0)          \
  F(AJUSTADO, SHORT, 0)         \
  F(PAAG, REAL, 0)
#define KERV_CPC_KEYS(K)                                \
  K(CPCLLAVE, UNIQUE, "COMPANIA", "ANO", "MES")
KERV_TABLE(CPC, KERV_CPC_FIELDS, KERV_CPC_KEYS)

// Chart of accounts. AJUSTE 1 = subject to the inflation adjustment.
#define KERV_CUE_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(CUENTA, CSTRING, 31)        \
  F(NOMCUENTA, CSTRING, 81)     \
  F(CLASE, CSTRING, 2)          \
  F(TIPO, CSTRING, 2)           \
  F(AJUSTE, SHORT, 0)
#define KERV_CUE_KEYS(K)                            \
  K(CUELLAVE, UNIQUE, "COMPANIA", "CUENTA")
KERV_TABLE(CUE, KERV_CUE_FIELDS, KERV_CUE_KEYS)

// Analytic dimensions an account requires (INDICE as TRC:INDICE names them).
#define KERV_CUI_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(CUENTA, CSTRING, 31)        \
  F(INDICE, CSTRING, 21)
#define KERV_CUI_KEYS(K)                                    \
  K(CUILLAVE, UNIQUE, "COMPANIA", "CUENTA", "INDICE")
KERV_TABLE(CUI, KERV_CUI_FIELDS, KERV_CUI_KEYS)

// Analytic dimensions per company. INDJERARQUIA '1': the values have children in DTUP.
#define KERV_TRC_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(INDICE, CSTRING, 21)        \
  F(DESCRIPCION, CSTRING, 41)   \
  F(FORMACONCT, CSTRING, 21)    \
  F(REEMPLAZA, CSTRING, 2)      \
  F(INDJERARQUIA, CSTRING, 2)   \
  F(AATRXDIMID, LONG, 0)        \
  F(INDCIA, BYTE, 0)
#define KERV_TRC_KEYS(K)                            \
  K(TRCLLAVE, UNIQUE, "COMPANIA", "INDICE")
KERV_TABLE(TRC, KERV_TRC_FIELDS, KERV_TRC_KEYS)

// Posting parameters per document class: 'P', 'C', 'D' deferred charges, 'A' adjustment.
#define KERV_VCF_FIELDS(F)      \
  F(CLASE, CSTRING, 2)          \
  F(COMPROBANTE, CSTRING, 21)   \
  F(CBTE_CIG, CSTRING, 21)      \
  F(CBTE_CUOTA, CSTRING, 21)    \
  F(CBTE_NDC, CSTRING, 21)      \
  F(MONEDA, CSTRING, 4)         \
  F(NUM_X_CBTE, CSTRING, 2)
#define KERV_VCF_KEYS(K)                \
  K(VCFLLAVE, UNIQUE, "CLASE")
KERV_TABLE(VCF, KERV_VCF_FIELDS, KERV_VCF_KEYS)

// Accounting parameters per company: the closing date of the books.
#define KERV_VCT_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(FCIERRE, DATE, 0)
#define KERV_VCT_KEYS(K)                \
  K(VCTLLAVE, UNIQUE, "COMPANIA")
KERV_TABLE(VCT, KERV_VCT_FIELDS, KERV_VCT_KEYS)

// Inflation adjustment accounts, credit side: the account credited by the adjustment of
// CUENTA, with the third party and dimensions of the adjustment line. Read with SELECT *.
#define KERV_CUAC_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(CUENTA, CSTRING, 31)        \
  F(CUENTACR, CSTRING, 31)      \
  F(IDTERCERO, CSTRING, 21)     \
  F(UBICACION, CSTRING, 21)     \
  F(AREA, CSTRING, 21)          \
  F(DPTO, CSTRING, 21)          \
  F(CCOSTO, CSTRING, 21)        \
  F(GRUPO, CSTRING, 21)         \
  F(SUBGRUPO, CSTRING, 21)      \
  F(PRODUCTO, CSTRING, 21)      \
  F(SECCION, CSTRING, 21)       \
  F(SUCURSAL, CSTRING, 21)      \
  F(PROYECTO, CSTRING, 21)
#define KERV_CUAC_KEYS(K)                           \
  K(CUACLLAVE, UNIQUE, "COMPANIA", "CUENTA")
KERV_TABLE(CUAC, KERV_CUAC_FIELDS, KERV_CUAC_KEYS)

// Inflation adjustment accounts, debit side: as CUAC with the debited account.
#define KERV_CUAD_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(CUENTA, CSTRING, 31)        \
  F(CUENTADB, CSTRING, 31)      \
  F(IDTERCERO, CSTRING, 21)     \
  F(UBICACION, CSTRING, 21)     \
  F(AREA, CSTRING, 21)          \
  F(DPTO, CSTRING, 21)          \
  F(CCOSTO, CSTRING, 21)        \
  F(GRUPO, CSTRING, 21)         \
  F(SUBGRUPO, CSTRING, 21)      \
  F(PRODUCTO, CSTRING, 21)      \
  F(SECCION, CSTRING, 21)       \
  F(SUCURSAL, CSTRING, 21)      \
  F(PROYECTO, CSTRING, 21)
#define KERV_CUAD_KEYS(K)                           \
  K(CUADLLAVE, UNIQUE, "COMPANIA", "CUENTA")
KERV_TABLE(CUAD, KERV_CUAD_FIELDS, KERV_CUAD_KEYS)

// clang-format on

}  // namespace zunel
