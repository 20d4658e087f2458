#pragma once
// Record declarations of the system library's own tables: users, their rights on procedures,
// the control rules of user groups and the help texts of procedures. Texts are stored
// without trailing blanks; control names are stored in upper case, so that a rule written
// for "?glo:comprobante" is found for "?GLO:COMPROBANTE".
#include "platform/data/schema.h"

namespace zunel {

// clang-format off

// Users. CLAVE holds the password's hash as an encoded Argon2id string, never the password.
// ADMINISTRADOR non-zero gives every right on every procedure; SOLOPROPIOS non-zero shows the
// user only the documents he created.
#define KERV_VKUSR_FIELDS(F)    \
  F(IDUSUARIO, CSTRING, 31)     \
  F(NOMBRE, CSTRING, 61)        \
  F(GRUPO, CSTRING, 5)          \
  F(COMPANIA, CSTRING, 21)      \
  F(CLAVE, CSTRING, 257)        \
  F(IDSEDE, CSTRING, 6)         \
  F(ADMINISTRADOR, BYTE, 0)     \
  F(SOLOPROPIOS, BYTE, 0)
#define KERV_VKUSR_KEYS(K)                                  \
  K(VKUSRLLAVE, UNIQUE, "IDUSUARIO")                        \
  K(VKUSRGRUPO, DUPS, "GRUPO", "IDUSUARIO")
KERV_TABLE(VKUSR, KERV_VKUSR_FIELDS, KERV_VKUSR_KEYS)

// A user's rights on one procedure of an application: PERMITIDO non-zero lets the procedure
// open; the four rights are add, change, delete and view-only.
#define KERV_VKDER_FIELDS(F)    \
  F(IDUSUARIO, CSTRING, 31)     \
  F(APLICACION, CSTRING, 13)    \
  F(PROCESO, CSTRING, 26)       \
  F(PERMITIDO, BYTE, 0)         \
  F(A_ADI, BYTE, 0)             \
  F(A_MOD, BYTE, 0)             \
  F(A_BOR, BYTE, 0)             \
  F(A_VERONLY, BYTE, 0)
#define KERV_VKDER_KEYS(K)                                          \
  K(VKDERLLAVE, UNIQUE, "IDUSUARIO", "APLICACION", "PROCESO")
KERV_TABLE(VKDER, KERV_VKDER_FIELDS, KERV_VKDER_KEYS)

// The rule of one control of a procedure for a user group: SCCNOEJEC "1" disables the
// control (SCCVER "D") or hides it (any other SCCVER); "2" with a non-blank SCCVER disables
// it in a window opened to change. CONTROL is the control's name in upper case.
#define KERV_VKSCC_FIELDS(F)    \
  F(GRUPO, CSTRING, 5)          \
  F(APLICACION, CSTRING, 13)    \
  F(PROCESO, CSTRING, 26)       \
  F(CONTROL, CSTRING, 41)       \
  F(SCCNOEJEC, STRING, 1)       \
  F(SCCVER, STRING, 1)
#define KERV_VKSCC_KEYS(K)                                                    \
  K(VKSCCLLAVE, UNIQUE, "GRUPO", "APLICACION", "PROCESO", "CONTROL")          \
  K(VKSCCPROCESO, DUPS, "APLICACION", "PROCESO")
KERV_TABLE(VKSCC, KERV_VKSCC_FIELDS, KERV_VKSCC_KEYS)

// The help text of a procedure, under the application (or the library prefix) and the
// procedure's name or key.
#define KERV_VKAYU_FIELDS(F)    \
  F(APLICACION, CSTRING, 13)    \
  F(PROCESO, CSTRING, 256)      \
  F(TEXTO, CSTRING, 8001)
#define KERV_VKAYU_KEYS(K)                                  \
  K(VKAYULLAVE, UNIQUE, "APLICACION", "PROCESO")
KERV_TABLE(VKAYU, KERV_VKAYU_FIELDS, KERV_VKAYU_KEYS)

// clang-format on

}  // namespace zunel
