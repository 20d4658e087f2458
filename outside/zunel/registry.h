#pragma once
// The shared data library's catalogue: the names every start-up registers the error manager
// with, and the declared tables from which the schema is created.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/schema.h"

namespace zunel {

// The tables the library exports, as the start-up registers them: 390 names, in the order
// given there. TEVC, which is declared and opened, is not among them.
const std::vector<std::string>& sharedTableNames();

// Every declared SQL table: what the schema is created from. RRU is not among them.
const std::vector<const kerv::data::TableDef*>& declaredTables();

// Declared tables whose file is a text file of one line per record (the process error log).
const std::vector<const kerv::data::TableDef*>& textFileTables();

// The declared table of that name, in any case (SQL or text file), or null.
const kerv::data::TableDef* findTable(std::string_view name);

}  // namespace zunel
