/*
 * Reads one field of one row as text. The table and field names are first resolved against the
 * schema, then the row is fixed by the given key or by the key in the thread's record buffer, and
 * a single SELECT through WQBS fetches the value. A step that fails returns the not-found text
 * instead of an error code, so callers must look for that text.
 */
#include "outside/plimo/field_lookup.h"

#include <optional>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/registry.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

// The column and value that pick the row in the WHERE clause.
struct RowKey {
  std::string field;
  std::string value;
};

// The key of the row the thread's record buffer holds, for the tables a print fills.
std::optional<RowKey> bufferKey(std::string_view table) {
  using namespace zunel;
  // Only the key is taken from the buffer; the field itself is read from the database, so a buffer
  // change not yet saved does not show in the result. A table without a case here has no current
  // row.
  if (table == "CIG") return RowKey{"CNSCIG", CIG.CNSCIG.clip()};
  if (table == "PRO") return RowKey{"IDTERCERO", PRO.IDTERCERO.clip()};
  if (table == "CIGD") return RowKey{"IDFILA", std::to_string(CIGD.IDFILA)};
  if (table == "BCO") return RowKey{"BANCO", BCO.BANCO.clip()};
  if (table == "FPF") return RowKey{"FORMAPAGO", FPF.FORMAPAGO.clip()};
  if (table == "PLT") return RowKey{"POLITICA", PLT.POLITICA.clip()};
  return std::nullopt;
}

std::string notFound(std::string_view what) {
  return std::string(what) + std::string(kNotFoundInDatabase);
}

}  // namespace

std::string O_RELACIONBSC(std::string_view table, std::string_view field, std::string_view key,
                          std::uint8_t) {
  const kerv::data::TableDef* def = zunel::findTable(kerv::upper(kerv::clip(table)));
  const kerv::data::FieldDef* column =
      def == nullptr ? nullptr : def->field(kerv::upper(kerv::clip(field)));
  if (column == nullptr) return notFound(kerv::clip(table) + "." + kerv::clip(field));
  std::optional<RowKey> row;
  const std::string given = kerv::clip(key);
  if (def->name != "CIG" && !given.empty()) {
    const kerv::data::KeyDef* primary = def->primaryKey();
    // A key of several fields cannot be matched by one text, so the row stays unset and the lookup
    // ends as not found.
    if (primary != nullptr && primary->fields.size() == 1) row = RowKey{primary->fields[0], given};
  } else {
    row = bufferKey(def->name);
  }
  if (!row) return notFound(def->name + " " + given);
  // The names come from the schema, the key through FNSQLFMT.
  zunel::WQBS.clear();
  const std::string statement = "SELECT " + def->name + "." + column->name + " FROM " + def->name +
                                " WHERE " + def->name + "." + row->field + " = " +
                                (row->field == "IDFILA" ? row->value : FNSQLFMT(row->value));
  if (zunel::WQBS.sql(statement) != 0 || zunel::WQBS.next() != 0) {
    return notFound(def->name + " " + row->value);
  }
  // The statement selects a single column, which arrives in C1 whatever its name in the table.
  return zunel::WQBS.C1.clip();
}

}  // namespace plimo
