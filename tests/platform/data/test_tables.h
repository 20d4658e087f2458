#pragma once
// Small tables of the data layer's own tests.
#include "platform/data/table.h"

// Items: a primary key, a key with duplicates (by date), texts of both kinds.
#define TITEM_FIELDS(F) \
  F(CODE, CSTRING, 11)  \
  F(NAME, STRING, 20)   \
  F(QTY, LONG, 0)       \
  F(PRICE, REAL, 0)     \
  F(FECHA, DATE, 0)     \
  F(ESTADO, CSTRING, 2)
#define TITEM_KEYS(K) K(ITEMCODE, UNIQUE, "CODE") K(ITEMFECHA, DUPS, "FECHA", "CODE")
KERV_TABLE(TITEM, TITEM_FIELDS, TITEM_KEYS)
KERV_TABLE_BUFFER(TITEM)

// Lines of an item: no unique key, so a hidden row id.
#define TLINE_FIELDS(F) \
  F(CODE, CSTRING, 11)  \
  F(AMOUNT, REAL, 0)    \
  F(ESTADO, CSTRING, 2) \
  F(IDFILA, ROWID, 0)
#define TLINE_KEYS(K) K(LINECODE, DUPS, "CODE")
KERV_TABLE(TLINE, TLINE_FIELDS, TLINE_KEYS)
KERV_TABLE_BUFFER(TLINE)

// A carrier of query rows: text columns taken by position.
#define TCARRY_FIELDS(F) \
  F(C1, CSTRING, 256)    \
  F(C2, CSTRING, 256)    \
  F(C3, CSTRING, 256)    \
  F(C4, CSTRING, 256)    \
  F(C5, CSTRING, 256)
#define TCARRY_KEYS(K)
KERV_TABLE(TCARRY, TCARRY_FIELDS, TCARRY_KEYS)
KERV_TABLE_BUFFER(TCARRY)
