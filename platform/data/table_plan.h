#pragma once
// The statements the data layer runs on one table, made once per table and dialect on
// each thread and kept: column list, insert, update and delete of a row, reads by key.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/dialect.h"
#include "platform/data/schema.h"

namespace kerv::data {

struct TablePlan {
  const TableDef* def = nullptr;
  Dialect dialect = Dialect::Sqlite;
  std::string table;                     // quoted name
  std::string columns;                   // quoted columns in record order
  std::vector<std::string> columnNames;  // quoted, by field
  int rowId = -1;                        // field index of the row identifier
  std::vector<int> rowKey;   // fields that name one row: the row id, else the primary key
  std::vector<int> written;  // fields an add or put writes (all but the row id)
  std::string insertSql;
  std::string countSql;

  struct Key {
    std::vector<int> fields;
    std::string orderBy;  // " ORDER BY ..." (the key, then the row's own key for ties)
  };
  std::vector<Key> keys;  // as def->keys

  // Keyed by statement kind, key and which key values are NULL.
  std::unordered_map<std::uint64_t, std::string> cached;

  int keyIndex(const char* name) const;
  // "a = ? AND b IS NULL" for the fields; NULL values (bit i of nulls) take no parameter.
  std::string equals(const std::vector<int>& fields, std::uint64_t nulls, int firstParam) const;
  std::string placeholder(int n) const;  // n counts from 1
  const std::string& getSql(int key, std::uint64_t nulls);
  const std::string& updateSql(std::uint64_t nulls);
  const std::string& deleteSql(std::uint64_t nulls);
  const std::string& fromSql(int key, std::size_t values);  // rows >= the first values
  const std::string& walkSql(int key);
};

TablePlan& planFor(const TableDef& def, Dialect dialect);

// Whether a filter names its table by the alias "A" ("A.COMPANIA = ..."), outside literals.
bool usesAliasA(std::string_view filter);

}  // namespace kerv::data
