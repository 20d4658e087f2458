#pragma once
// The rows of a table whose column holds one of many keys, read in a few statements: a run
// reads what a page of its documents needs at once instead of one document at a time.
//
//   core::KeyedRows<CIGD_Record> lines;
//   lines.read(CIGD, "CNSCIG", orderKeys, "CIGD.CNSFCT, CIGD.IDFILA");
//   if (lines.holds("O1")) {
//     for (const CIGD_Record& line : lines.rows("O1")) ...   // in the order asked for
//   } else ...read the order's lines by itself...
//
// A statement reads kKeysPerRead keys at most, and its text is the same each time, so it is
// prepared once per connection: on SQLite it binds kKeysPerRead keys (the last one repeats to
// fill up), on PostgreSQL the keys as one array. The table's record buffer keeps the values it
// had before the read.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/data/driver.h"
#include "platform/data/errors.h"
#include "platform/data/table.h"
#include "platform/types/text.h"

namespace kerv::core {

inline constexpr std::size_t kKeysPerRead = 256;

struct KeyedStatement {
  std::string text;  // with a "?" for each key
  data::Params keys;
};

// The statements that read the rows of the table whose column equals one of the keys (each
// clipped key once, a blank one too), ordered by the column and then by `thenBy`: whole rows,
// or the columns `selected` names ("CIG.CNSCIG, CIG.IDTERCERO") when it is not empty.
std::vector<KeyedStatement> keyedStatements(const data::TableDef& table, std::string_view column,
                                            const std::vector<std::string>& keys,
                                            std::string_view thenBy,
                                            std::string_view selected = "");

// The table's field of the column; a column the table has not is a fault of the caller.
const data::FieldDef& keyField(const data::TableDef& table, std::string_view column);

// The field's value in a row, clipped: the key its row is held under.
std::string keyOfRow(const data::FieldDef& field, const void* record);

// Sends each statement through the carrier and hands every row read to `take` (the carrier's
// buffer holds it); the buffer then has the values it had before. False when a statement
// failed.
template <class R, class Take>
bool readEach(data::Table<R>& carrier, const std::vector<KeyedStatement>& statements, Take take) {
  const R before = carrier.record();
  bool read = true;
  for (const KeyedStatement& statement : statements) {
    int code = carrier.sql(statement.text, statement.keys);
    while (code == 0) {
      code = carrier.next();
      if (code == 0) take(carrier.record());
    }
    if (code != data::kNoRecords) {
      read = false;
      break;
    }
  }
  carrier = before;
  return read;
}

template <class R>
class KeyedRows {
 public:
  // Reads the rows of the keys, each held under its column's value. False when a statement
  // failed: then nothing is held, and the caller reads each document as it comes.
  bool read(data::Table<R>& table, std::string_view column, const std::vector<std::string>& keys,
            std::string_view thenBy) {
    clear();
    const data::TableDef& def = R::def();
    const data::FieldDef& field = keyField(def, column);
    const bool read = readEach(table, keyedStatements(def, column, keys, thenBy),
                               [&](const R& row) { rows_[keyOfRow(field, &row)].push_back(row); });
    if (!read) {
      rows_.clear();
      return false;
    }
    for (const std::string& key : keys) asked_.insert(std::string(clipView(key)));
    return true;
  }

  // The read asked for the key and did not fail: rows() are all the key's rows.
  bool holds(const std::string& key) const { return asked_.contains(key); }

  // The rows held under the key, in the order read; none when the key has no row.
  const std::vector<R>& rows(const std::string& key) const {
    static const std::vector<R> none;
    const auto found = rows_.find(key);
    return found == rows_.end() ? none : found->second;
  }

  // As the table's get by a unique key: the key's row that matches into the record buffer, or
  // false and the buffer as it was when there is none.
  template <class Match>
  bool get(data::Table<R>& table, const std::string& key, Match matches) const {
    for (const R& row : rows(key)) {
      if (!matches(row)) continue;
      table = row;
      return true;
    }
    return false;
  }
  bool get(data::Table<R>& table, const std::string& key) const {
    return get(table, key, [](const R&) { return true; });
  }
  // The held row that matches when the read covered the key, else what `readAlone` gives
  // (the table's own read of that one row).
  template <class Match, class ReadAlone>
  bool getOr(data::Table<R>& table, const std::string& key, Match matches,
             ReadAlone readAlone) const {
    return holds(key) ? get(table, key, matches) : readAlone();
  }
  template <class ReadAlone>
  bool getOr(data::Table<R>& table, const std::string& key, ReadAlone readAlone) const {
    return getOr(
        table, key, [](const R&) { return true; }, readAlone);
  }

  void clear() {
    rows_.clear();
    asked_.clear();
  }

 private:
  std::unordered_map<std::string, std::vector<R>> rows_;
  std::unordered_set<std::string> asked_;
};

// One column of the rows whose key column holds one of many keys, read as KeyedRows reads
// whole rows, where a run needs no more of those rows than that column:
//
//   core::KeyedTexts parties;
//   parties.read(CIG_Record::def(), "CNSCIG", "IDTERCERO", orderKeys);
//   if (parties.holds("O1")) { const std::string* party = parties.first("O1"); ... }
//
// The rows come through the WQBS carrier, whose buffer keeps the values it had.
class KeyedTexts {
 public:
  // False when a statement failed: then nothing is held.
  bool read(const data::TableDef& table, std::string_view keyColumn, std::string_view column,
            const std::vector<std::string>& keys);
  bool holds(const std::string& key) const { return asked_.contains(key); }
  // The column's text (as the database holds it) in the key's first row; null when the key
  // has no row.
  const std::string* first(const std::string& key) const;
  void clear();

 private:
  std::unordered_map<std::string, std::string> texts_;
  std::unordered_set<std::string> asked_;
};

}  // namespace kerv::core
