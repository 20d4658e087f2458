/*
 * Moves rows between a raw record buffer and the database, finding members through the TableDef
 * and taking SQL from the table's plan for the connected dialect. Walks, filters and free
 * statements leave a cursor in cursor_, from which next loads one row at a time; get loads its row
 * directly and does not touch that cursor. Loading or adding a row also saves its key in readKey_,
 * and put and del address the row by that saved key, so a read or an add must come first. Writes
 * drop the run's kept reads of the table before reaching the database.
 */
#include "platform/data/table.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "platform/data/database.h"
#include "platform/data/driver.h"
#include "platform/data/field_value.h"
#include "platform/data/run_reads.h"
#include "platform/data/table_plan.h"
#include "platform/types/number_text.h"
#include "platform/types/text.h"

namespace kerv::data {

namespace {

int driverError(const Driver& d) {
  return setError(d.lastWasDuplicate() ? kDuplicateKey : kDriverError, d.lastCode(),
                  d.lastMessage());
}

}  // namespace

// Whether the filter calls the table A, outside quotes and at the start of a name: A.VALOR > 0
// does, while CIGA.VALOR, X.A.VALOR and 'A.' do not. A doubled quote inside a literal closes and
// reopens it, which gives the same result.
bool usesAliasA(std::string_view filter) {
  char quote = 0;
  for (std::size_t i = 0; i < filter.size(); ++i) {
    char c = filter[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    bool start = i == 0 || !(std::isalnum(static_cast<unsigned char>(filter[i - 1])) ||
                             filter[i - 1] == '_' || filter[i - 1] == '.');
    if (start && (c == 'A' || c == 'a') && i + 1 < filter.size() && filter[i + 1] == '.')
      return true;
  }
  return false;
}

// The rows that gets of a table found while the run keeps the table's reads, by their read's
// key, as loaded: the same get again copies the row into the buffer. Held for one state of
// the run's kept rows (runReadsGeneration), and for a bounded number of keys.
struct TableAccess::KeptGets {
  struct Found {
    std::shared_ptr<const void> record;  // null when the get found no row
    Params rowKey;
  };
  static constexpr std::size_t kKept = 1024;
  // keptGets returns early on generation 0, so the first real generation differs from this and
  // fills in keeps.
  std::uint64_t generation = 0;
  bool keeps = false;
  std::unordered_map<std::string, Found> rows;
};

TableAccess::TableAccess(const TableDef& def, void* record, const RecordCopier* copier)
    : def_(def), record_(record), copier_(copier) {}

// The gets the run keeps for this table in its present state, or null when it keeps none.
TableAccess::KeptGets* TableAccess::keptGets() {
  // Without a copier the record's type is unknown here, and a row could not be held as a copy.
  if (!copier_) return nullptr;
  const std::uint64_t generation = runReadsGeneration();
  if (generation == 0) return nullptr;
  if (!keptGets_) keptGets_ = std::make_unique<KeptGets>();
  KeptGets& gets = *keptGets_;
  // A new generation empties the map and asks again whether the run keeps this table, so rows held
  // under an older state are not handed out.
  if (gets.generation != generation) {
    gets.rows.clear();
    gets.generation = generation;
    gets.keeps = runKeeps(def_.name);
  }
  return gets.keeps ? &gets : nullptr;
}

TableAccess::~TableAccess() = default;

std::vector<std::optional<std::string>> TableAccess::rowKeyParams() {
  TablePlan& plan = planFor(def_, connection().dialect());
  std::vector<std::optional<std::string>> key;
  for (int f : plan.rowKey)
    key.push_back(fieldParam(def_.fields[static_cast<std::size_t>(f)], record_));
  return key;
}

// Columns match fields by position, not by name, and a surplus on either side is ignored: three
// columns set the first three of five fields. The row key is then taken from the buffer, so a
// SELECT must cover the key fields if put or del is to follow.
int TableAccess::load(Cursor& rows) {
  int n = std::min<int>(rows.columns(), static_cast<int>(def_.fields.size()));
  for (int c = 0; c < n; ++c)
    setField(def_.fields[static_cast<std::size_t>(c)], record_, rows.text(c), rows.isNull(c));
  readKey_ = rowKeyParams();
  rowRead_ = true;
  return succeed();
}

// A failed query also drops the previous walk, so next reports kNoRecords and does not go on with
// older rows. On success the buffer stays as it is until next.
int TableAccess::runWalk(std::unique_ptr<Cursor> rows) {
  if (!rows) {
    cursor_.reset();
    return driverError(connection());
  }
  cursor_ = std::move(rows);
  return succeed();
}

namespace {

// The key's values in the buffer; bit i of nulls is set for a field without value.
Params keyValues(const TableDef& def, void* record, const std::vector<int>& fields,
                 std::uint64_t& nulls) {
  Params values;
  nulls = 0;
  // Three fields with the second lacking a value give two values and nulls = 2 (binary 010), from
  // which the plan chooses the statement.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Param v = fieldParam(def.fields[static_cast<std::size_t>(fields[i])], record);
    if (v)
      values.push_back(std::move(v));
    else
      nulls |= std::uint64_t{1} << i;
  }
  return values;
}

int unknownKey(const TableDef& def, KeyRef key) {
  return setError(kDriverError, "", "table " + def.name + " has no key " + key.name);
}

}  // namespace

int TableAccess::get(KeyRef key) {
  Driver& db = connection();
  TablePlan& plan = planFor(def_, db.dialect());
  int k = plan.keyIndex(key.name);
  if (k < 0) return unknownKey(def_, key);
  std::uint64_t nulls;
  Params values = keyValues(def_, record_, plan.keys[static_cast<std::size_t>(k)].fields, nulls);
  const std::string& sql = plan.getSql(k, nulls);
  KeptGets* gets = keptGets();
  std::string heldKey;
  if (gets) {
    heldKey = readKey(sql, values);
    if (const auto held = gets->rows.find(heldKey); held != gets->rows.end()) {
      // A remembered miss: no query is sent, and the buffer and the saved key stay as they were.
      if (!held->second.record) return setError(kNotFound);
      copier_->assign(record_, held->second.record.get());
      // The row's key is restored with the record, so put and del work as they do after a loaded
      // row.
      readKey_ = held->second.rowKey;
      rowRead_ = true;
      return succeed();
    }
    // At 1024 entries the whole map is emptied, which makes room for this get's result.
    if (gets->rows.size() >= KeptGets::kKept) gets->rows.clear();
  }
  auto rows = runRead(def_.name, sql, values, [&] { return db.queryPrepared(sql, values); });
  if (!rows) return driverError(db);
  if (!rows->next()) {
    if (gets) gets->rows.emplace(std::move(heldKey), KeptGets::Found{});
    return setError(kNotFound);
  }
  // A row of fewer columns than the record leaves the other fields as they were: only a row
  // that sets every field is held.
  const bool whole = rows->columns() >= static_cast<int>(def_.fields.size());
  const int code = load(*rows);
  if (gets && whole && code == 0) {
    gets->rows.emplace(std::move(heldKey), KeptGets::Found{copier_->copy(record_), readKey_});
  }
  return code;
}

int TableAccess::set(KeyRef key) {
  Driver& db = connection();
  TablePlan& plan = planFor(def_, db.dialect());
  int k = plan.keyIndex(key.name);
  if (k < 0) return unknownKey(def_, key);
  return runWalk(db.queryPrepared(plan.walkSql(k), {}));
}

int TableAccess::setFrom(KeyRef key) {
  Driver& db = connection();
  TablePlan& plan = planFor(def_, db.dialect());
  int k = plan.keyIndex(key.name);
  if (k < 0) return unknownKey(def_, key);
  // The walk starts at the buffer's key values, up to the first field without a value.
  Params values;
  for (int f : plan.keys[static_cast<std::size_t>(k)].fields) {
    Param v = fieldParam(def_.fields[static_cast<std::size_t>(f)], record_);
    if (!v) break;
    values.push_back(std::move(v));
  }
  // Without a leading value the whole key is walked. For a key on FECHA and CNSCIG, a value in
  // FECHA alone starts the walk with one parameter; if FECHA has none, CNSCIG is ignored.
  if (values.empty()) return runWalk(db.queryPrepared(plan.walkSql(k), {}));
  return runWalk(db.queryPrepared(plan.fromSql(k, values.size()), values));
}

int TableAccess::setFilter(std::string_view sqlWhere, KeyRef order) {
  Driver& db = connection();
  TablePlan& plan = planFor(def_, db.dialect());
  int k = plan.keyIndex(order.name);
  if (k < 0) return unknownKey(def_, order);
  std::string where(clipView(sqlWhere));
  std::string sql = "SELECT " + plan.columns + " FROM " + plan.table;
  // The filter goes into the statement as written, so values in it must already be SQL literals.
  // A.VALOR > 0 needs the alias to resolve; a blank filter selects all rows.
  if (usesAliasA(where)) sql += " A";
  if (!where.empty()) sql += " WHERE (" + where + ")";
  sql += plan.keys[static_cast<std::size_t>(k)].orderBy;
  return runWalk(
      runRead(def_.name, sql, {}, [&] { return db.query(rewriteStatement(sql, db.dialect())); }));
}

// At the end the buffer and saved key still belong to the last row loaded, so a put after the loop
// writes to that row.
int TableAccess::next() {
  if (!cursor_ || !cursor_->next()) return setError(kNoRecords);
  return load(*cursor_);
}

int TableAccess::add() {
  // Done before the insert, so the kept reads are gone even if it fails.
  forgetRunReads(def_.name);
  Driver& db = connection();
  TablePlan& plan = planFor(def_, db.dialect());
  Params values;
  values.reserve(plan.written.size());
  for (int f : plan.written)
    values.push_back(fieldParam(def_.fields[static_cast<std::size_t>(f)], record_));
  auto rows = db.queryPrepared(plan.insertSql, values);
  if (!rows) return driverError(db);
  // The database assigns the row id: PostgreSQL returns it as a row of the insert, otherwise the
  // driver's last insert id is used. It must be in the buffer before rowKeyParams runs, since it
  // may be the row key.
  if (plan.rowId >= 0) {
    const FieldDef& id = def_.fields[static_cast<std::size_t>(plan.rowId)];
    if (db.dialect() == Dialect::Postgres && rows->next())
      setField(id, record_, rows->text(0), rows->isNull(0));
    else
      setField(id, record_, std::to_string(db.lastInsertId()), false);
  }
  readKey_ = rowKeyParams();
  rowRead_ = true;
  return succeed();
}

namespace {

// Works with appendPresent: a saved key of 7, null, 3 gives bits 2 and the two values 7 and 3, so
// the parameters fit the statement chosen by those bits.
std::uint64_t nullBits(const Params& key) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (!key[i]) bits |= std::uint64_t{1} << i;
  return bits;
}

void appendPresent(Params& to, const Params& key) {
  for (const auto& v : key)
    if (v) to.push_back(v);
}

}  // namespace

// Finds the row by the key it had when read, not by the buffer, so changing a key field renames
// the row. With 10 read and 12 now in the buffer, the update looks for 10 and writes 12.
int TableAccess::put() {
  if (!rowRead_) return setError(kNoRecords);
  forgetRunReads(def_.name);
  Driver& db = connection();
  TablePlan& plan = planFor(def_, db.dialect());
  if (plan.rowKey.empty())
    return setError(kDriverError, "", "table " + def_.name + " has no key to write by");
  Params values;
  for (int f : plan.written)
    values.push_back(fieldParam(def_.fields[static_cast<std::size_t>(f)], record_));
  // The key values must follow the written fields, because parameters are bound by position.
  appendPresent(values, readKey_);
  if (!db.execPrepared(plan.updateSql(nullBits(readKey_)), values)) return driverError(db);
  // No row has the saved key any more, for example because another connection deleted it.
  if (db.changes() == 0) return setError(kNotFound);
  // Takes the new key, so a second put looks for 12 and not 10.
  readKey_ = rowKeyParams();
  return succeed();
}

int TableAccess::del() {
  if (!rowRead_) return setError(kNoRecords);
  forgetRunReads(def_.name);
  Driver& db = connection();
  TablePlan& plan = planFor(def_, db.dialect());
  if (plan.rowKey.empty())
    return setError(kDriverError, "", "table " + def_.name + " has no key to delete by");
  Params values;
  appendPresent(values, readKey_);
  if (!db.execPrepared(plan.deleteSql(nullBits(readKey_)), values)) return driverError(db);
  if (db.changes() == 0) return setError(kNotFound);
  // Another put or del now gets kNoRecords until a row is read or added. The buffer keeps the
  // deleted row's values, so add can insert them again.
  rowRead_ = false;
  return succeed();
}

// Touches only the buffer: the saved key and an open walk remain, so a put after clear writes the
// cleared fields to the row read last.
void TableAccess::clear() {
  for (const FieldDef& f : def_.fields) clearField(f, record_);
}

int TableAccess::sql(std::string_view statement) {
  Driver& db = connection();
  forgetRunReadsOf(statement);
  const std::string text(clipView(statement));
  // The read goes under the trimmed text as the caller gave it; rewriting for the database is left
  // to the callback that sends the query.
  return runWalk(
      runRead(def_.name, text, {}, [&] { return db.query(rewriteStatement(text, db.dialect())); }));
}

namespace {

// The statement as the connection's database runs it, rewritten once per text and thread.
const std::string& preparedText(std::string_view statement, Dialect d) {
  constexpr std::size_t kKept = 1024;  // texts are few (one per place that composes one)
  // One map per dialect and per thread, so no locking is needed.
  thread_local std::unordered_map<std::string, std::string> rewritten[2];
  auto& texts = rewritten[d == Dialect::Postgres ? 1 : 0];
  std::string key(clipView(statement));
  auto it = texts.find(key);
  if (it != texts.end()) return it->second;
  if (texts.size() >= kKept) texts.clear();
  std::string sql = rewriteStatement(key, d);
  // PostgreSQL expects numbered parameters such as $1 and $2 where the statement has "?".
  if (d == Dialect::Postgres) sql = numberParameters(sql);
  // The reference points into this thread's map. Further inserts leave it valid but the clear
  // above does not, so use it before asking for another text.
  return texts.emplace(std::move(key), std::move(sql)).first->second;
}

}  // namespace

int TableAccess::sql(std::string_view statement, const Params& values) {
  Driver& db = connection();
  forgetRunReadsOf(statement);
  const std::string& text = preparedText(statement, db.dialect());
  return runWalk(runRead(def_.name, text, values, [&] { return db.queryPrepared(text, values); }));
}

std::int64_t TableAccess::records() {
  Driver& db = connection();
  auto rows = db.queryPrepared(planFor(def_, db.dialect()).countSql, {});
  if (!rows || !rows->next()) {
    if (!rows) driverError(db);
    // A failed query also gives 0; lastError() tells it from an empty table.
    return 0;
  }
  succeed();
  return parseInteger(rows->text(0)).value_or(0);
}

}  // namespace kerv::data
