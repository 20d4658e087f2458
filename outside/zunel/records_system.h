#pragma once
// Record declarations of the system variables, the process error log, the two statement
// carriers and the tables that are only opened (no column of theirs is read or written here;
// they hold a row identifier only).
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// System variables, read by identifier. The row "RPT:Logo" is also the single row of the
// one-row process of the run-once reports. Texts are padded.
#define KERV_VSV_FIELDS(F)      \
  F(CHG, BYTE, 0)               \
  F(IDVARIABLE, STRING, 50)     \
  F(RELACION, STRING, 2)        \
  F(ARGUMENTO, STRING, 20)      \
  F(DESCRIPCION, STRING, 254)   \
  F(TP_VARIABLE, STRING, 12)    \
  F(DATO, STRING, 254)          \
  F(DATO_DF, STRING, 254)       \
  F(PROCESO, STRING, 254)       \
  F(PRIORIDAD, LONG, 0)         \
  F(CNSVSV, LONG, 0)
#define KERV_VSV_KEYS(K)                \
  K(VSVLLAVE, UNIQUE, "IDVARIABLE")
KERV_TABLE(VSV, KERV_VSV_FIELDS, KERV_VSV_KEYS)

// The process error log: a text file of one line per record, not an SQL table.
#define KERV_RRU_FIELDS(F)      \
  F(LINEA, STRING, 1500)
#define KERV_RRU_KEYS(K)
KERV_TABLE(RRU, KERV_RRU_FIELDS, KERV_RRU_KEYS)

// Carrier of statements that return rows: column n of a result row lands, as text, in Cn.
// No row is ever stored in it.
#define KERV_WQBS_FIELDS(F) \
  F(C1, CSTRING, 256)       \
  F(C2, CSTRING, 256)       \
  F(C3, CSTRING, 256)       \
  F(C4, CSTRING, 256)       \
  F(C5, CSTRING, 256)       \
  F(C6, CSTRING, 256)       \
  F(C7, CSTRING, 256)       \
  F(C8, CSTRING, 256)       \
  F(C9, CSTRING, 256)       \
  F(C10, CSTRING, 256)      \
  F(C11, CSTRING, 256)      \
  F(C12, CSTRING, 256)      \
  F(C13, CSTRING, 256)      \
  F(C14, CSTRING, 256)      \
  F(C15, CSTRING, 256)      \
  F(C16, CSTRING, 256)      \
  F(C17, CSTRING, 256)      \
  F(C18, CSTRING, 256)      \
  F(C19, CSTRING, 256)      \
  F(C20, CSTRING, 256)      \
  F(C21, CSTRING, 256)      \
  F(C22, CSTRING, 256)      \
  F(C23, CSTRING, 256)      \
  F(C24, CSTRING, 256)      \
  F(C25, CSTRING, 256)      \
  F(C26, CSTRING, 256)      \
  F(C27, CSTRING, 256)      \
  F(C28, CSTRING, 256)      \
  F(C29, CSTRING, 256)      \
  F(C30, CSTRING, 256)      \
  F(C31, CSTRING, 256)      \
  F(C32, CSTRING, 256)      \
  F(C33, CSTRING, 256)      \
  F(C34, CSTRING, 256)      \
  F(C35, CSTRING, 256)      \
  F(C36, CSTRING, 256)      \
  F(C37, CSTRING, 256)      \
  F(C38, CSTRING, 256)      \
  F(C39, CSTRING, 256)      \
  F(C40, CSTRING, 256)
#define KERV_WQBS_KEYS(K)
KERV_TABLE(WQBS, KERV_WQBS_FIELDS, KERV_WQBS_KEYS)

// Carrier of statements without rows and of short results (counts, sums, a few columns),
// column n in Cn. No row is ever stored in it.
#define KERV_WDUM_FIELDS(F) \
  F(C1, CSTRING, 61)       \
  F(C2, CSTRING, 61)       \
  F(C3, CSTRING, 61)       \
  F(C4, CSTRING, 61)       \
  F(C5, CSTRING, 61)       \
  F(C6, CSTRING, 61)       \
  F(C7, CSTRING, 61)       \
  F(C8, CSTRING, 61)       \
  F(C9, CSTRING, 61)       \
  F(C10, CSTRING, 61)      \
  F(C11, CSTRING, 61)      \
  F(C12, CSTRING, 61)
#define KERV_WDUM_KEYS(K)
KERV_TABLE(WDUM, KERV_WDUM_FIELDS, KERV_WDUM_KEYS)

// Opened with the ledger tables; no column is read.
#define KERV_CUZ_FIELDS(F) \
  F(IDFILA, ROWID, 0)
#define KERV_CUZ_KEYS(K)
KERV_TABLE(CUZ, KERV_CUZ_FIELDS, KERV_CUZ_KEYS)

// Opened with the notes; no column is read.
#define KERV_RET_FIELDS(F) \
  F(IDFILA, ROWID, 0)
#define KERV_RET_KEYS(K)
KERV_TABLE(RET, KERV_RET_FIELDS, KERV_RET_KEYS)

// Opened for the accounting-functions library; no column is read.
#define KERV_TEVC_FIELDS(F) \
  F(IDFILA, ROWID, 0)
#define KERV_TEVC_KEYS(K)
KERV_TABLE(TEVC, KERV_TEVC_FIELDS, KERV_TEVC_KEYS)

// Opened for the accounting-functions library; no column is read.
#define KERV_WAD_FIELDS(F) \
  F(IDFILA, ROWID, 0)
#define KERV_WAD_KEYS(K)
KERV_TABLE(WAD, KERV_WAD_FIELDS, KERV_WAD_KEYS)

// clang-format on

}  // namespace zunel
