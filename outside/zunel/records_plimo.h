#pragma once
// Record declarations of the accounting-functions library's own tables: the dimension values
// each user may work with.
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// The user's selection of analytic dimensions in a company: one row per dimension value the
// user may work with. INDICE names the dimension as the selection record does ("AREA",
// "CCOSTO", "GRUPO", "SUBGRUPO", "DPTO", "UBICACION", "SECCION", "SUCURSAL", "PROYECTO");
// a dimension without rows is not restricted. A row with a blank VALOR lets a blank value pass.
#define KERV_PLSEL_FIELDS(F)    \
  F(IDUSUARIO, CSTRING, 31)     \
  F(COMPANIA, CSTRING, 21)      \
  F(INDICE, CSTRING, 21)        \
  F(VALOR, CSTRING, 21)
#define KERV_PLSEL_KEYS(K)                                                  \
  K(PLSELLLAVE, UNIQUE, "IDUSUARIO", "COMPANIA", "INDICE", "VALOR")
KERV_TABLE(PLSEL, KERV_PLSEL_FIELDS, KERV_PLSEL_KEYS)

// clang-format on

}  // namespace zunel
