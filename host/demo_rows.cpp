/*
 * Fills a database table from a DemoTable, using one record buffer that is cleared and refilled
 * for each row. The columns are looked up by name in the table's definition, and a value is set
 * only after its column and width have passed. The first refusal or failed add ends the run with
 * its code; rows added before it are not undone here.
 */
#include "host/demo_rows.h"

#include "platform/data/errors.h"
#include "platform/data/field_value.h"
#include "platform/types/text.h"

namespace kerv::host {

namespace {

using kerv::data::FieldDef;
using kerv::data::FieldKind;

// Characters a text column holds (a CSTRING keeps one for its terminator).
std::size_t textWidth(const FieldDef& f) {
  return f.kind == FieldKind::CSTRING ? f.size - 1 : f.size;
}

int refuse(const DemoTable& rows, const std::string& why) {
  return kerv::data::setError(kerv::data::kDriverError, "", rows.table->name + ": " + why);
}

}  // namespace

int addDemoRecords(const DemoTable& rows, void* record, kerv::data::TableAccess& access) {
  const kerv::data::TableDef& def = *rows.table;
  for (const DemoRow& row : rows.rows) {
    if (row.size() != rows.columns.size())
      return refuse(rows, "una fila trae " + std::to_string(row.size()) + " valores para " +
                              std::to_string(rows.columns.size()) + " columnas");
    // Without this, a column missing from the list would keep what the previous add left in the
    // shared record.
    access.clear();
    for (std::size_t i = 0; i < row.size(); ++i) {
      const FieldDef* f = def.field(rows.columns[i]);
      if (!f) return refuse(rows, "no tiene la columna " + rows.columns[i]);
      bool text = f->kind == FieldKind::STRING || f->kind == FieldKind::CSTRING;
      if (text && utf8Length(row[i]) > textWidth(*f))
        return refuse(rows, "\"" + row[i] + "\" no cabe en " + rows.columns[i] + " (" +
                                std::to_string(textWidth(*f)) + " caracteres)");
      kerv::data::setField(*f, record, row[i], false);
    }
    if (int rc = access.add(); rc != kerv::data::kNoError) {
      // The message gains the table's name and is stored again, while the code returned stays the
      // one from add.
      kerv::data::ErrorState e = kerv::data::lastError();
      e.driverMessage = def.name + ": " + e.driverMessage;
      kerv::data::setLastError(std::move(e));
      return rc;
    }
  }
  return kerv::data::kNoError;
}

}  // namespace kerv::host
