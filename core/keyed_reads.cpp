#include "core/keyed_reads.h"

#include <algorithm>
#include <stdexcept>

#include "platform/data/field_value.h"
#include "platform/types/text.h"

namespace kerv::core {

std::vector<KeyedStatement> keyedStatements(const data::TableDef& table, std::string_view column,
                                            const std::vector<std::string>& keys,
                                            std::string_view thenBy) {
  std::vector<std::string> distinct;
  distinct.reserve(keys.size());
  for (const std::string& key : keys) distinct.emplace_back(clipView(key));
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

  const std::string name = table.name + "." + std::string(column);
  std::string text = "SELECT * FROM " + table.name + " WHERE " + name + " IN(";
  for (std::size_t i = 0; i < kKeysPerRead; ++i) text += i == 0 ? "?" : ",?";
  text += ") ORDER BY " + name;
  if (!thenBy.empty()) text += ", " + std::string(thenBy);

  std::vector<KeyedStatement> statements;
  for (std::size_t first = 0; first < distinct.size(); first += kKeysPerRead) {
    KeyedStatement statement{text, {}};
    for (std::size_t i = 0; i < kKeysPerRead; ++i) {
      statement.keys.emplace_back(distinct[std::min(first + i, distinct.size() - 1)]);
    }
    statements.push_back(std::move(statement));
  }
  return statements;
}

const data::FieldDef& keyField(const data::TableDef& table, std::string_view column) {
  const data::FieldDef* field = table.field(column);
  if (field == nullptr) {
    throw std::logic_error("table " + table.name + " has no field " + std::string(column));
  }
  return *field;
}

std::string keyOfRow(const data::FieldDef& field, const void* record) {
  return data::fieldParam(field, const_cast<void*>(record)).value_or("");
}

}  // namespace kerv::core
