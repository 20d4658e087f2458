#pragma once
// Record declarations of the third parties, the company, banks and their branches, the
// company bank accounts, payment forms, bank concepts, print policies and consecutive series.
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// Third parties (suppliers, customers, beneficiaries) with their bank account.
// TIPO_CUE 'D' checking, 'S' savings; TIPO_ID "N" = NIT with check digit DV.
#define KERV_PRO_FIELDS(F)      \
  F(IDTERCERO, CSTRING, 21)     \
  F(RAZONSOCIAL, CSTRING, 201)  \
  F(NIT, CSTRING, 21)           \
  F(DV, CSTRING, 2)             \
  F(TIPO_ID, CSTRING, 4)        \
  F(DIRECCION, CSTRING, 101)    \
  F(EMAIL, CSTRING, 256)        \
  F(BANCO, CSTRING, 5)          \
  F(SUCURSAL, CSTRING, 21)      \
  F(CUENTA, CSTRING, 31)        \
  F(TIPO_CUE, CSTRING, 2)
#define KERV_PRO_KEYS(K)                \
  K(PROLLAVE, UNIQUE, "IDTERCERO")
KERV_TABLE(PRO, KERV_PRO_FIELDS, KERV_PRO_KEYS)

// The company, with its bank and branch.
#define KERV_EMP_FIELDS(F)      \
  F(COMPANIA, CSTRING, 21)      \
  F(RAZONSOCIAL, CSTRING, 201)  \
  F(NIT, CSTRING, 21)           \
  F(BANCO, CSTRING, 5)          \
  F(SUCURSAL, CSTRING, 21)
#define KERV_EMP_KEYS(K)                \
  K(EMPLLAVE, UNIQUE, "COMPANIA")
KERV_TABLE(EMP, KERV_EMP_FIELDS, KERV_EMP_KEYS)

// Banks: the name routes the bank files, CDGACH is the bank's ACH code.
#define KERV_BCO_FIELDS(F)      \
  F(BANCO, CSTRING, 5)          \
  F(DESCRIPCION, CSTRING, 31)   \
  F(CDGACH, CSTRING, 21)
#define KERV_BCO_KEYS(K)                \
  K(BCOLLAVE, UNIQUE, "BANCO")
KERV_TABLE(BCO, KERV_BCO_FIELDS, KERV_BCO_KEYS)

// Company bank accounts, with the counter of transfer files written for each.
#define KERV_BCT_FIELDS(F)      \
  F(BANCO, CSTRING, 5)          \
  F(SUCURSAL, CSTRING, 21)      \
  F(CTA_BCO, CSTRING, 21)       \
  F(COMPROBANTE, CSTRING, 21)   \
  F(IDTERCERO, CSTRING, 21)     \
  F(TIPO_CTA, CSTRING, 2)       \
  F(CONSECUTIVOT, LONG, 0)
#define KERV_BCT_KEYS(K)                                        \
  K(BCTLLAVE, UNIQUE, "BANCO", "SUCURSAL", "CTA_BCO")
KERV_TABLE(BCT, KERV_BCT_FIELDS, KERV_BCT_KEYS)

// Bank branches: CDGACH the branch's ACH (bank) code, COD_ENT its city code.
#define KERV_BCU_FIELDS(F)      \
  F(BANCO, CSTRING, 5)          \
  F(SUCURSAL, CSTRING, 21)      \
  F(CDGACH, CSTRING, 21)        \
  F(COD_ENT, CSTRING, 11)
#define KERV_BCU_KEYS(K)                            \
  K(BCULLAVE, UNIQUE, "BANCO", "SUCURSAL")
KERV_TABLE(BCU, KERV_BCU_FIELDS, KERV_BCU_KEYS)

// Bank concepts.
#define KERV_CPB_FIELDS(F)      \
  F(CPTBCO, CSTRING, 31)        \
  F(DESCRIPCION, CSTRING, 61)
#define KERV_CPB_KEYS(K)                \
  K(CPBLLAVE, UNIQUE, "CPTBCO")
KERV_TABLE(CPB, KERV_CPB_FIELDS, KERV_CPB_KEYS)

// Payment forms. EGRESOBCO 'T' transfer, 'C' cheque, 'O' other, 'M' card, 'I' investment;
// CLASEPAGO "CO" makes no bank movement, "CH" cheque; FMTCBTE and FMTCHQ name print policies.
#define KERV_FPF_FIELDS(F)          \
  F(FORMAPAGO, CSTRING, 17)         \
  F(DESCRIPCION, CSTRING, 31)       \
  F(CLASEPAGO, CSTRING, 3)          \
  F(EGRESOBCO, CSTRING, 2)          \
  F(CPTBCO, CSTRING, 31)            \
  F(DB_CR, CSTRING, 3)              \
  F(POLCONTABLE, CSTRING, 17)       \
  F(FMTCBTE, CSTRING, 11)           \
  F(FMTCHQ, CSTRING, 11)            \
  F(IND_CONSIGNACION, CSTRING, 2)
#define KERV_FPF_KEYS(K)                \
  K(FPFLLAVE, UNIQUE, "FORMAPAGO")
KERV_TABLE(FPF, KERV_FPF_FIELDS, KERV_FPF_KEYS)

// Print policies: a format library called by name (CODIGO and RUTINA set) or a template
// CARPETA & PLANTILLA merged with the items of PLX.
#define KERV_PLT_FIELDS(F)      \
  F(POLITICA, CSTRING, 9)       \
  F(AMBIENTE, CSTRING, 21)      \
  F(RUTINA, CSTRING, 21)        \
  F(LIBRERIA, CSTRING, 21)      \
  F(CARPETA, CSTRING, 201)      \
  F(POR_ORDEN, SHORT, 0)        \
  F(PLANTILLA, CSTRING, 51)     \
  F(CODIGO, CSTRING, 21)
#define KERV_PLT_KEYS(K)                \
  K(PLTLLAVE, UNIQUE, "POLITICA")
KERV_TABLE(PLT, KERV_PLT_FIELDS, KERV_PLT_KEYS)

// Merge items of a print policy, applied in ascending CNS. TIPO "Funcion", "Archivo" or
// "Constante".
#define KERV_PLX_FIELDS(F)      \
  F(POLITICA, CSTRING, 9)       \
  F(CNS, LONG, 0)               \
  F(ETIQUETA, CSTRING, 31)      \
  F(TIPO, CSTRING, 11)          \
  F(CONSTANTE, CSTRING, 256)    \
  F(TABLA, CSTRING, 13)         \
  F(CAMPO, CSTRING, 31)         \
  F(FUNCION, CSTRING, 256)
#define KERV_PLX_KEYS(K)                            \
  K(PLXLLAVE, UNIQUE, "POLITICA", "CNS")
KERV_TABLE(PLX, KERV_PLX_FIELDS, KERV_PLX_KEYS)

// Consecutive series by prefix (such as "PCIG" for payment vouchers) with the last number
// given.
#define KERV_GCSP_FIELDS(F)     \
  F(PREFIJO, CSTRING, 61)       \
  F(DESCRIPCION, CSTRING, 61)   \
  F(CONSECUTIVO, LONG, 0)
#define KERV_GCSP_KEYS(K)               \
  K(GCSPLLAVE, UNIQUE, "PREFIJO")
KERV_TABLE(GCSP, KERV_GCSP_FIELDS, KERV_GCSP_KEYS)

// Numbers given by the consecutive series, one row per number.
#define KERV_GCSS_FIELDS(F)     \
  F(PREFIJO, CSTRING, 61)       \
  F(NUMERO, LONG, 0)
#define KERV_GCSS_KEYS(K)                           \
  K(GCSSLLAVE, UNIQUE, "PREFIJO", "NUMERO")
KERV_TABLE(GCSS, KERV_GCSS_FIELDS, KERV_GCSS_KEYS)

// clang-format on

}  // namespace zunel
