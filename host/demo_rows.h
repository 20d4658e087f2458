#pragma once
// Demo rows kept as data: a table, the columns given, and rows of values in the database's
// text form (texts as stored, numbers in decimal, dates "YYYY-MM-DD", "" for no date).
// Columns not given keep the cleared record's value (blank, 0, no date).
//
//   rowsOf<CBT_Record>({"COMPANIA", "COMPROBANTE", "DESCRIPCION", "POR_MES"},
//                      {{"01", "CE", "Comprobante de egreso", "1"}})
#include <string>
#include <utility>
#include <vector>

#include "platform/data/schema.h"
#include "platform/data/table.h"

namespace kerv::host {

using DemoRow = std::vector<std::string>;

struct DemoTable {
  const kerv::data::TableDef* table;
  std::vector<std::string> columns;
  std::vector<DemoRow> rows;
  int (*add)(const DemoTable&);  // adds the rows through a record of the table's own
};

// Adds the rows one by one through the access object on the record. A column the table does
// not have, a text wider than its column or a row of another size than the columns is refused
// (90). Returns the platform's code of the first failure, the message naming the table.
int addDemoRecords(const DemoTable& rows, void* record, kerv::data::TableAccess& access);

template <class R>
int addDemoRowsOf(const DemoTable& rows) {
  R record{};
  kerv::data::TableAccess access(R::def(), &record);
  return addDemoRecords(rows, &record, access);
}

template <class R>
DemoTable rowsOf(std::vector<std::string> columns, std::vector<DemoRow> rows) {
  return {&R::def(), std::move(columns), std::move(rows), &addDemoRowsOf<R>};
}

}  // namespace kerv::host
