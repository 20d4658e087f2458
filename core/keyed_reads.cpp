/*
 * Turns a long list of keys into a few SELECT statements and holds one column of the rows they
 * bring. keyedStatements tidies the keys and cuts them into runs, in the form the connection's
 * dialect takes. KeyedTexts::read sends those through readEach, and afterwards holds() and first()
 * answer from memory.
 */
#include "core/keyed_reads.h"

#include <algorithm>
#include <stdexcept>

#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/field_value.h"
#include "platform/types/text.h"

namespace kerv::core {
namespace {

// A PostgreSQL array of texts holding the keys: each quoted, its quotes and backslashes escaped.
std::string arrayLiteral(std::vector<std::string>::const_iterator first,
                         std::vector<std::string>::const_iterator last) {
  // Keys A and B"C give {"A","B\"C"}; the quotes keep a comma, a brace or an empty key from being
  // read as array syntax.
  std::string literal = "{";
  for (auto key = first; key != last; ++key) {
    if (key != first) literal += ',';
    literal += '"';
    for (char c : *key) {
      if (c == '"' || c == '\\') literal += '\\';
      literal += c;
    }
    literal += '"';
  }
  return literal + "}";
}

}  // namespace

std::vector<KeyedStatement> keyedStatements(const data::TableDef& table, std::string_view column,
                                            const std::vector<std::string>& keys,
                                            std::string_view thenBy, std::string_view selected) {
  std::vector<std::string> distinct;
  distinct.reserve(keys.size());
  for (const std::string& key : keys) distinct.emplace_back(clipView(key));
  std::sort(distinct.begin(), distinct.end());
  // unique drops only neighbours that are equal, so the sort must come first.
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

  const std::string name = table.name + "." + std::string(column);
  std::string order = " ORDER BY " + name;
  if (!thenBy.empty()) order += ", " + std::string(thenBy);

  // Qualified because the PostgreSQL join would otherwise add the key column K to the row.
  const std::string columns = selected.empty() ? table.name + ".*" : std::string(selected);
  std::vector<KeyedStatement> statements;
  if (data::connection().dialect() == data::Dialect::Postgres) {
    // The keys as one array joined to the table: planned as a probe of the column's index per
    // key whatever the server knows of the table, where a list of 256 keys is planned as a scan
    // of the whole table once it holds a few thousand rows.
    const std::string text = "SELECT " + columns + " FROM unnest(CAST(? AS text[])) AS " +
                             "KERV_KEYS(K) JOIN " + table.name + " ON " + name + " = KERV_KEYS.K" +
                             order;
    // 600 distinct keys make runs of 256, 256 and 88; an empty list makes no statement.
    for (std::size_t first = 0; first < distinct.size(); first += kKeysPerRead) {
      const std::size_t end = std::min(first + kKeysPerRead, distinct.size());
      statements.push_back(
          {text, {arrayLiteral(distinct.begin() + first, distinct.begin() + end)}});
    }
    return statements;
  }
  std::string text = "SELECT " + (selected.empty() ? std::string("*") : columns) + " FROM " +
                     table.name + " WHERE " + name + " IN(";
  for (std::size_t i = 0; i < kKeysPerRead; ++i) text += i == 0 ? "?" : ",?";
  text += ")" + order;
  for (std::size_t first = 0; first < distinct.size(); first += kKeysPerRead) {
    KeyedStatement statement{text, {}};
    for (std::size_t i = 0; i < kKeysPerRead; ++i) {
      // Past the end the index stays on the last key: with 300 keys the second statement binds 44
      // of them and repeats the last 212 times. IN returns a row once however often its key is
      // listed.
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
  // A null field gives the empty key.
  return data::fieldParam(field, const_cast<void*>(record)).value_or("");
}

bool KeyedTexts::read(const data::TableDef& table, std::string_view keyColumn,
                      std::string_view column, const std::vector<std::string>& keys) {
  clear();
  // Called for their check alone: an unknown column throws before any statement is sent.
  keyField(table, keyColumn);
  keyField(table, column);
  const std::string selected =
      table.name + "." + std::string(keyColumn) + ", " + table.name + "." + std::string(column);
  // C1 receives the key and C2 the text, in the order selected. try_emplace keeps the first row of
  // a key and ignores later ones; with no second sort column, the database decides which comes
  // first.
  const bool read = readEach(
      zunel::WQBS, keyedStatements(table, keyColumn, keys, "", selected),
      [&](const zunel::WQBS_Record& row) { texts_.try_emplace(row.C1.clip(), row.C2.str()); });
  if (!read) {
    // Rows of earlier statements may already be held; asked_ is still empty from clear().
    texts_.clear();
    return false;
  }
  // Keys without a row are noted too, so holds() true with first() null means the row does not
  // exist, while holds() false means it was not read. They are stored clipped, so look them up
  // clipped.
  for (const std::string& key : keys) asked_.insert(std::string(clipView(key)));
  return true;
}

const std::string* KeyedTexts::first(const std::string& key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? nullptr : &found->second;
}

void KeyedTexts::clear() {
  texts_.clear();
  asked_.clear();
}

}  // namespace kerv::core
