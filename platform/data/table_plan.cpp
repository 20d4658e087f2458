/*
 * Builds the SQL text for one table and keeps it, so that repeated reads and writes reuse finished
 * strings. planFor finds or makes the calling thread's plan for a table and dialect; makePlan
 * fills in the parts that never vary, such as quoted names, insert, count and the order of each
 * key. The other statements depend on the key, on which values are NULL or on how many are given,
 * so they are composed on first request and stored in the plan's cache under a packed number.
 */
#include "platform/data/table_plan.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/data/sql_literal.h"

namespace kerv::data {

namespace {

enum Kind : std::uint64_t { kGet = 1, kUpdate, kDelete, kFrom, kWalk };

// Packs the three parts into one number: kind in the low 4 bits, key + 1 from bit 4, bits from bit
// 16. Adding 1 turns the -1 of statements without a key into 0. An update with nulls = 2 gives
// 0x20002. The parts stay apart only while key + 1 fits in 12 bits and bits in 48.
std::uint64_t cacheKey(Kind kind, int key, std::uint64_t bits) {
  return (bits << 16) | (static_cast<std::uint64_t>(key + 1) << 4) | kind;
}

int fieldIndex(const TableDef& def, const std::string& name) {
  const FieldDef* f = def.field(name);
  if (!f) throw std::logic_error("table " + def.name + ": key names an unknown field " + name);
  // The subtraction relies on field() returning an address inside def.fields.
  return static_cast<int>(f - def.fields.data());
}

}  // namespace

std::string TablePlan::placeholder(int n) const {
  return dialect == Dialect::Postgres ? "$" + std::to_string(n) : "?";
}

int TablePlan::keyIndex(const char* name) const {
  const KeyDef* k = def->key(name);
  return k ? static_cast<int>(k - def->keys.data()) : -1;
}

std::string TablePlan::equals(const std::vector<int>& fields, std::uint64_t nulls,
                              int firstParam) const {
  std::string out;
  int param = firstParam;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += " AND ";
    out += columnNames[static_cast<std::size_t>(fields[i])];
    // SQL's "= NULL" is never true, so a NULL value needs its own test. On PostgreSQL, fields a,
    // b, c with nulls = 2 and firstParam = 3 give "a = $3 AND b IS NULL AND c = $4".
    if (nulls & (std::uint64_t{1} << i))
      out += " IS NULL";
    else
      out += " = " + placeholder(param++);
  }
  return out;
}

const std::string& TablePlan::getSql(int key, std::uint64_t nulls) {
  // Only a new, still empty entry is composed. The reference returned stays valid as the cache
  // grows, because unordered_map does not move its elements when it rehashes.
  auto [it, made] = cached.try_emplace(cacheKey(kGet, key, nulls));
  if (made) {
    const Key& k = keys[static_cast<std::size_t>(key)];
    it->second = "SELECT " + columns + " FROM " + table + " WHERE " + equals(k.fields, nulls, 1) +
                 k.orderBy + " LIMIT 1";
  }
  return it->second;
}

const std::string& TablePlan::updateSql(std::uint64_t nulls) {
  auto [it, made] = cached.try_emplace(cacheKey(kUpdate, -1, nulls));
  if (made) {
    std::string set;
    int param = 1;
    for (int f : written) {
      if (!set.empty()) set += ", ";
      set += columnNames[static_cast<std::size_t>(f)] + " = " + placeholder(param++);
    }
    // The WHERE numbering goes on from the SET list: with three written fields the first non-NULL
    // key value is parameter 4. Values are therefore bound in the order of written, then rowKey.
    it->second = "UPDATE " + table + " SET " + set + " WHERE " + equals(rowKey, nulls, param);
  }
  return it->second;
}

const std::string& TablePlan::deleteSql(std::uint64_t nulls) {
  auto [it, made] = cached.try_emplace(cacheKey(kDelete, -1, nulls));
  if (made) it->second = "DELETE FROM " + table + " WHERE " + equals(rowKey, nulls, 1);
  return it->second;
}

const std::string& TablePlan::fromSql(int key, std::size_t values) {
  // Here the bits hold the number of leading key fields compared, which must be from 1 to the
  // key's field count.
  auto [it, made] = cached.try_emplace(cacheKey(kFrom, key, values));
  if (made) {
    const Key& k = keys[static_cast<std::size_t>(key)];
    std::string left, right;
    for (std::size_t i = 0; i < values; ++i) {
      if (i) left += ", ", right += ", ";
      left += columnNames[static_cast<std::size_t>(k.fields[i])];
      right += placeholder(static_cast<int>(i) + 1);
    }
    // A row comparison goes field by field from the left, so (2, 0) >= (1, 9) holds although 0 <
    // 9. Joining separate >= tests with AND would lose that row.
    std::string cond = values == 1 ? left + " >= " + right : "(" + left + ") >= (" + right + ")";
    it->second = "SELECT " + columns + " FROM " + table + " WHERE " + cond + k.orderBy;
  }
  return it->second;
}

const std::string& TablePlan::walkSql(int key) {
  auto [it, made] = cached.try_emplace(cacheKey(kWalk, key, 0));
  if (made)
    it->second =
        "SELECT " + columns + " FROM " + table + keys[static_cast<std::size_t>(key)].orderBy;
  return it->second;
}

namespace {

TablePlan makePlan(const TableDef& def, Dialect dialect) {
  TablePlan p;
  p.def = &def;
  p.dialect = dialect;
  bool lower = dialect == Dialect::Postgres;
  p.table = quoteIdentifier(def.name, lower);
  for (std::size_t i = 0; i < def.fields.size(); ++i) {
    const FieldDef& f = def.fields[i];
    p.columnNames.push_back(quoteIdentifier(f.name, lower));
    if (i) p.columns += ", ";
    p.columns += p.columnNames.back();
    if (f.kind == FieldKind::ROWID)
      p.rowId = static_cast<int>(i);
    else
      p.written.push_back(static_cast<int>(i));
  }
  // updateSql and deleteSql build their WHERE from rowKey, so they need a table with a row id or a
  // primary key.
  if (p.rowId >= 0) {
    p.rowKey = {p.rowId};
  } else if (const KeyDef* pk = def.primaryKey()) {
    for (const auto& name : pk->fields) p.rowKey.push_back(fieldIndex(def, name));
  }

  std::string names, values;
  for (std::size_t i = 0; i < p.written.size(); ++i) {
    if (i) names += ", ", values += ", ";
    names += p.columnNames[static_cast<std::size_t>(p.written[i])];
    values += p.placeholder(static_cast<int>(i) + 1);
  }
  p.insertSql = "INSERT INTO " + p.table + " (" + names + ") VALUES (" + values + ")";
  if (p.rowId >= 0 && dialect == Dialect::Postgres)
    p.insertSql += " RETURNING " + p.columnNames[static_cast<std::size_t>(p.rowId)];
  p.countSql = "SELECT COUNT(*) FROM " + p.table;

  for (const KeyDef& k : def.keys) {
    TablePlan::Key key;
    for (const auto& name : k.fields) key.fields.push_back(fieldIndex(def, name));
    std::vector<int> order = key.fields;
    // Rows that share a key value get a fixed order from the row's own key. Fields already in the
    // order are skipped: key (a) with row key (a, b) sorts by a, b.
    if (k.kind == KeyKind::DUPS)
      for (int f : p.rowKey)
        if (std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
    for (std::size_t i = 0; i < order.size(); ++i) {
      key.orderBy += i ? ", " : " ORDER BY ";
      key.orderBy += p.columnNames[static_cast<std::size_t>(order[i])];
      // No date (NULL) sorts first, as day 0 does.
      if (dialect == Dialect::Postgres &&
          def.fields[static_cast<std::size_t>(order[i])].kind == FieldKind::DATE)
        key.orderBy += " NULLS FIRST";
    }
    p.keys.push_back(std::move(key));
  }
  return p;
}

}  // namespace

// The map is per thread, so neither it nor a plan's cache needs a lock, and a returned plan must
// stay on its thread. Plans are found by the address of def, which must stay alive and in place as
// long as they are used.
TablePlan& planFor(const TableDef& def, Dialect dialect) {
  thread_local std::map<std::pair<const TableDef*, Dialect>, TablePlan> plans;
  auto key = std::make_pair(&def, dialect);
  auto it = plans.find(key);
  if (it == plans.end()) it = plans.emplace(key, makePlan(def, dialect)).first;
  return it->second;
}

}  // namespace kerv::data
