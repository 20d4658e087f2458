#pragma once
// A digest of the rows a posting left, table by table, to compare the engine's run with the
// fair baseline's on the same documents: the two write different voucher keys, line keys and
// document numbers, so those count only as given or blank; of the voucher tables only what
// the accounting reads (period, date, account, side, value, dimensions) is compared.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/database.h"
#include "platform/data/schema.h"

namespace kerv::bench {

// Columns whose value the engine and the baseline choose each in its own way.
inline bool generatedColumn(std::string_view column) {
  static const std::set<std::string_view> kGenerated{"MCPCNS", "NROASIENTO", "DOCUMENTO",
                                                     "NUMERO", "PERIODO",    "FECHA_MDF"};
  return kGenerated.count(column) != 0;
}

// The columns compared of the voucher header and lines; every other table compares all.
inline const std::vector<std::string_view>* voucherColumns(std::string_view table) {
  static const std::vector<std::string_view> kHeader{"COMPANIA", "COMPROBANTE", "DOCUMENTO",
                                                     "ANO",      "MES",         "FECHACTABLE"};
  static const std::vector<std::string_view> kLines{
      "COMPANIA", "MCPCNS", "COMPROBANTE", "DOCUMENTO", "ANO",       "MES",      "FECHACTABLE",
      "CUENTA",   "TIPO",   "VALOR",       "IDTERCERO", "UBICACION", "CCOSTO",   "AREA",
      "DPTO",     "GRUPO",  "SUBGRUPO",    "PRODUCTO",  "SECCION",   "SUCURSAL", "PROYECTO"};
  if (table == "MCP") return &kHeader;
  if (table == "MCH") return &kLines;
  return nullptr;
}

// The table's rows, one text line each, sorted.
inline std::vector<std::string> tableDigest(const kerv::data::TableDef& def) {
  const std::vector<std::string_view>* only = voucherColumns(def.name);
  std::vector<std::string> columns;
  for (const kerv::data::FieldDef& field : def.fields) {
    if (field.kind == kerv::data::FieldKind::ROWID) continue;
    if (only && std::find(only->begin(), only->end(), field.name) == only->end()) continue;
    columns.emplace_back(field.name);
  }
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) select += (i ? ", " : "") + columns[i];
  select += " FROM " + def.name;
  std::vector<std::string> rows;
  auto cursor = kerv::data::connection().query(select);
  if (!cursor) return {"the table could not be read: " + kerv::data::connection().lastMessage()};
  while (cursor->next()) {
    std::string row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string_view value = cursor->text(static_cast<int>(i));
      row += columns[i] + "=";
      if (generatedColumn(columns[i])) {
        row += value.find_first_not_of(' ') == std::string_view::npos ? "" : "<given>";
      } else {
        row += value;
      }
      row += ' ';
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The digest of each table named, by name.
inline std::map<std::string, std::vector<std::string>> databaseDigest(
    const std::vector<const kerv::data::TableDef*>& tables, const std::vector<std::string>& names) {
  std::map<std::string, std::vector<std::string>> digest;
  for (const kerv::data::TableDef* def : tables) {
    if (std::find(names.begin(), names.end(), def->name) != names.end())
      digest[def->name] = tableDigest(*def);
  }
  return digest;
}

}  // namespace kerv::bench
