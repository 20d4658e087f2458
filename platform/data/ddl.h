#pragma once
// The tables' DDL, made from their declarations.
//   STRING(n) -> VARCHAR(n), CSTRING(n) -> VARCHAR(n-1)   (texts: NOT NULL DEFAULT '')
//   BYTE, SHORT, USHORT, LONG, TIME -> INTEGER; REAL -> DOUBLE PRECISION (SQLite REAL)
//   DATE -> DATE (SQLite TEXT holding YYYY-MM-DD), NULL for no date
//   ROWID -> the table's generated primary key
// The first UNIQUE key is the primary key (unless the table has a row id), other UNIQUE
// keys are unique indexes and DUPS keys plain indexes.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/dialect.h"
#include "platform/data/schema.h"

namespace kerv::data {

// CREATE TABLE, then CREATE INDEX for each further key (each one statement).
std::vector<std::string> createTableSql(const TableDef& def, Dialect dialect);

// Creates the tables that do not exist yet, on the calling thread's connection, in one
// transaction. Returns the platform's code (0, or 90 with the driver's message).
int createSchema(const std::vector<const TableDef*>& tables);
int createSchema(std::initializer_list<const TableDef*> tables);

}  // namespace kerv::data
