#pragma once
// A table's record buffer and access object on the calling thread.
//
//   CIG.CNSCIG = key; if (CIG.get(CIG.CIGLLAVE) == 0) ...           // get by key
//   CIG.set(CIG.CIGFECHA); while (CIG.next() == 0) ...               // walk a key
//   CIG.setFilter("CIG.ESTADO = ' '", CIG.CIGLLAVE); CIG.next() ...  // walk a filter
//   CIG.add(); CIG.put(); CIG.del(); CIG.clear();
//   WQBS.sql("SELECT ..."); while (WQBS.next() == 0) ... WQBS.C1 ...  // SQL property
//
// Every operation returns the platform's error code (errors.h) and leaves it, with the
// driver's message, in lastError() of the thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/errors.h"
#include "platform/data/schema.h"

namespace kerv::data {

class Cursor;

// How the records of one type are copied: given by a typed buffer, it lets a get that the run
// repeats load the row it found before as a copy instead of parsing the kept row again.
struct RecordCopier {
  std::shared_ptr<const void> (*copy)(const void* from);
  void (*assign)(void* to, const void* from);
};

template <class R>
inline constexpr RecordCopier kRecordCopier{
    [](const void* from) -> std::shared_ptr<const void> {
      return std::make_shared<const R>(*static_cast<const R*>(from));
    },
    [](void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); }};

// The untyped access object behind a record buffer: works on any record through its TableDef.
class TableAccess {
 public:
  TableAccess(const TableDef& def, void* record, const RecordCopier* copier = nullptr);
  ~TableAccess();
  TableAccess(const TableAccess&) = delete;
  TableAccess& operator=(const TableAccess&) = delete;

  const TableDef& def() const { return def_; }

  int get(KeyRef key);      // the row whose key fields equal the buffer's
  int set(KeyRef key);      // walk the key from its first row
  int setFrom(KeyRef key);  // walk the key from the buffer's key values on
  int setFilter(std::string_view sqlWhere, KeyRef order);  // walk rows matching a filter
  int next();  // 0 and the row in the buffer, or 33 at the end
  int add();
  int put();                            // the row read last (by primary key or row id)
  int del();                            // the row read last
  void clear();                         // blank texts, zero numbers and dates
  int sql(std::string_view statement);  // run a statement; its rows come with next()
  // A statement whose values are parameters ("?", texts or NULL, in order), prepared once per
  // connection and reused by every call with the same text.
  int sql(std::string_view statement, const std::vector<std::optional<std::string>>& values);
  std::int64_t records();  // rows in the table

 private:
  int load(Cursor& rows);
  int runWalk(std::unique_ptr<Cursor> rows);
  std::vector<std::optional<std::string>> rowKeyParams();
  struct KeptGets;
  KeptGets* keptGets();

  const TableDef& def_;
  void* record_;
  const RecordCopier* copier_;
  std::unique_ptr<KeptGets> keptGets_;
  std::unique_ptr<Cursor> cursor_;
  bool rowRead_ = false;                             // a row was read (or added) and not deleted
  std::vector<std::optional<std::string>> readKey_;  // that row's key as read
};

template <class R>
class Table : public R {
 public:
  Table() : access_(R::def(), static_cast<R*>(this), &kRecordCopier<R>) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  Table& operator=(const R& r) {
    static_cast<R&>(*this) = r;
    return *this;
  }

  R& record() { return *this; }
  const R& record() const { return *this; }
  static const TableDef& tableDef() { return R::def(); }
  static const char* name() { return R::def().name.c_str(); }

  int get(KeyRef key) { return access_.get(key); }
  int set(KeyRef key) { return access_.set(key); }
  int setFrom(KeyRef key) { return access_.setFrom(key); }
  int setFilter(std::string_view where, KeyRef order) { return access_.setFilter(where, order); }
  int next() { return access_.next(); }
  int add() { return access_.add(); }
  int put() { return access_.put(); }
  int del() { return access_.del(); }
  void clear() { access_.clear(); }
  int sql(std::string_view statement) { return access_.sql(statement); }
  int sql(std::string_view statement, const std::vector<std::optional<std::string>>& values) {
    return access_.sql(statement, values);
  }
  std::int64_t records() { return access_.records(); }

 private:
  TableAccess access_;
};

}  // namespace kerv::data

// The calling thread's record buffer of a declared table.
#define KERV_TABLE_BUFFER(TABLE) inline thread_local ::kerv::data::Table<TABLE##_Record> TABLE;
