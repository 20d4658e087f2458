#pragma once
// Record declarations of the accounting policies, stored on four levels: the header (CUPC),
// its type rows (CUTP), the account-matrix rows of a type row (CUMA) and the entry rows of a
// matrix row (CUED). The expansion of a policy for a value walks the type rows that apply to
// the source, their matrix rows and the entry rows of each, and gives one posting entry per
// entry row: kind, account, nature, PORCENTAJE percent of the value and the origin of the
// entry's third party.
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// Policy headers: the POLCONTABLE that imputations, payment forms, templates and deferral
// concepts name.
#define KERV_CUPC_FIELDS(F)     \
  F(COMPANIA, CSTRING, 21)      \
  F(POLCONTABLE, CSTRING, 17)   \
  F(DESCRIPCION, CSTRING, 46)
#define KERV_CUPC_KEYS(K)                               \
  K(CUPCLLAVE, UNIQUE, "COMPANIA", "POLCONTABLE")
KERV_TABLE(CUPC, KERV_CUPC_FIELDS, KERV_CUPC_KEYS)

// Type rows of a policy. TABLA names the source tag the row applies to ("CIGH", "FCTI",
// "NDCH", "DFR", ...); blank applies to every source.
#define KERV_CUTP_FIELDS(F)     \
  F(CNSCUTP, CSTRING, 41)       \
  F(COMPANIA, CSTRING, 21)      \
  F(POLCONTABLE, CSTRING, 17)   \
  F(TABLA, CSTRING, 9)          \
  F(DESCRIPCION, CSTRING, 46)
#define KERV_CUTP_KEYS(K)                                       \
  K(CUTPLLAVE, UNIQUE, "CNSCUTP")                               \
  K(CUTPPOLITICA, DUPS, "COMPANIA", "POLCONTABLE", "CNSCUTP")
KERV_TABLE(CUTP, KERV_CUTP_FIELDS, KERV_CUTP_KEYS)

// Account-matrix rows of a type row, numbered by CNSCUMA within it.
#define KERV_CUMA_FIELDS(F)     \
  F(CNSCUTP, CSTRING, 41)       \
  F(CNSCUMA, LONG, 0)           \
  F(DESCRIPCION, CSTRING, 46)
#define KERV_CUMA_KEYS(K)                           \
  K(CUMALLAVE, UNIQUE, "CNSCUTP", "CNSCUMA")
KERV_TABLE(CUMA, KERV_CUMA_FIELDS, KERV_CUMA_KEYS)

// Entry rows of a matrix row, numbered by CNSCUED within it. TIPO "CON" ledger line, "CXP",
// "CXC", "CAJ", "BAN"; NATURALEZA "DB"/"CR"; ORIGEN "BCT", "TRF" or "IPF" (blank: the
// document's own third party).
#define KERV_CUED_FIELDS(F)     \
  F(CNSCUTP, CSTRING, 41)       \
  F(CNSCUMA, LONG, 0)           \
  F(CNSCUED, LONG, 0)           \
  F(TIPO, CSTRING, 4)           \
  F(CUENTA, CSTRING, 31)        \
  F(NATURALEZA, CSTRING, 3)     \
  F(PORCENTAJE, REAL, 0)        \
  F(ORIGEN, CSTRING, 4)
#define KERV_CUED_KEYS(K)                                       \
  K(CUEDLLAVE, UNIQUE, "CNSCUTP", "CNSCUMA", "CNSCUED")
KERV_TABLE(CUED, KERV_CUED_FIELDS, KERV_CUED_KEYS)

// clang-format on

}  // namespace zunel
