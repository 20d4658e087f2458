/*
 * Runs SQL on one SQLite connection and hands back fully copied results. Plain text goes through
 * query, which accepts several statements at once, while queryPrepared reuses compiled statements;
 * both step them through runStatement, so no SQLite row is still open when a cursor is returned.
 * After running a statement both refresh inTransaction_ from SQLite's autocommit flag, which begin
 * and lockTables consult to refuse a nested transaction. A failed open leaves a null handle, and
 * later queries report the stored message.
 */
#include <sqlite3.h>

#include <unordered_map>

#include "platform/data/driver.h"
#include "platform/data/no_connection.h"
#include "platform/data/row_buffer.h"
#include "platform/types/number_text.h"

namespace kerv::data {

namespace {

// Ordinary statements wait this long for another connection's write lock, as they would
// on a server; only the start of a transaction takes its caller's wait.
constexpr int kStatementWaitMs = 30000;
// Prepared statements kept per connection.
constexpr std::size_t kPreparedKept = 512;

// Needs the extended code: the primary SQLITE_CONSTRAINT also covers NOT NULL and foreign key
// failures, which are not duplicates.
bool isDuplicate(int extended) {
  return extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE ||
         extended == SQLITE_CONSTRAINT_ROWID;
}

// A REAL cell in plain decimal, as the other database sends it: the shortest form would be
// "6e+05" for 600000, which readers of the text take as 6.
void appendDouble(RowBuffer& rows, double v) { rows.addCell(exactText(v)); }

// Ends the loop in query: after "COMMIT; " the tail is a single space, so nothing more is
// compiled. A null tail counts as blank.
bool blankTail(const char* tail) {
  for (; tail && *tail; ++tail)
    if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';')
      return false;
  return true;
}

}  // namespace

struct SqliteDriver::Impl {
  sqlite3* db = nullptr;
  // Keyed by exact statement text. The map owns the statements, which are finalized when it is
  // flushed or in the destructor.
  std::unordered_map<std::string, sqlite3_stmt*> prepared;
  std::string openError;
};

SqliteDriver::SqliteDriver(const std::string& path) : impl_(std::make_unique<Impl>()) {
  // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so two threads must not
  // use one driver at the same time.
  int rc =
      sqlite3_open_v2(path.c_str(), &impl_->db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle carrying the message, so it is read before the
    // handle is closed; without a handle the text comes from rc.
    impl_->openError = impl_->db ? sqlite3_errmsg(impl_->db) : sqlite3_errstr(rc);
    sqlite3_close_v2(impl_->db);
    impl_->db = nullptr;
    failed(std::to_string(rc), noConnection(impl_->openError));
    return;
  }
  sqlite3_extended_result_codes(impl_->db, 1);
  sqlite3_busy_timeout(impl_->db, kStatementWaitMs);
  exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF");
}

SqliteDriver::~SqliteDriver() {
  // Statements go first, because sqlite3_close_v2 keeps the database open while a statement on it
  // is not finalized.
  for (auto& [sql, stmt] : impl_->prepared) sqlite3_finalize(stmt);
  if (impl_->db) sqlite3_close_v2(impl_->db);
}

bool SqliteDriver::connected() const { return impl_->db != nullptr; }

namespace {

struct Outcome {
  bool ok;
  std::unique_ptr<RowBuffer> rows;
};

// Steps a prepared statement to its end, copying its rows.
Outcome runStatement(sqlite3_stmt* stmt) {
  int n = sqlite3_column_count(stmt);
  auto rows = std::make_unique<RowBuffer>(n);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_NULL:
          rows->addNull();
          break;
        case SQLITE_FLOAT:
          appendDouble(*rows, sqlite3_column_double(stmt, c));
          break;
        default: {
          // Fetched before the byte count: the fetch may convert the value (the integer 42 becomes
          // two bytes), and the count must describe the converted form.
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          rows->addCell(std::string_view(p ? p : "",
                                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
    }
  }
  // On an error the rows copied so far are returned too, and both callers drop them.
  return {rc == SQLITE_DONE, std::move(rows)};
}

}  // namespace

bool SqliteDriver::exec(std::string_view sql) { return query(sql) != nullptr; }

std::unique_ptr<Cursor> SqliteDriver::query(std::string_view sql) {
  if (!impl_->db) {
    failed("", noConnection(impl_->openError));
    return nullptr;
  }
  ++statementsSent_;
  // SQLite is given length -1 and reads up to a terminating zero, which a string_view need not
  // have.
  std::string text(sql);
  const char* next = text.c_str();
  std::unique_ptr<RowBuffer> rows = std::make_unique<RowBuffer>(0);
  changes_ = 0;
  while (!blankTail(next)) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(impl_->db, next, -1, &stmt, &tail);
    if (rc != SQLITE_OK) {
      failed(std::to_string(sqlite3_extended_errcode(impl_->db)), sqlite3_errmsg(impl_->db));
      inTransaction_ = !sqlite3_get_autocommit(impl_->db);
      return nullptr;
    }
    next = tail;
    // A stretch holding just a comment compiles to no statement.
    if (!stmt) continue;
    Outcome out = runStatement(stmt);
    if (!out.ok) {
      int ext = sqlite3_extended_errcode(impl_->db);
      failed(std::to_string(ext), sqlite3_errmsg(impl_->db), isDuplicate(ext));
      sqlite3_finalize(stmt);
      // Some errors make SQLite roll back by itself, so the flag is read again on failure as well.
      inTransaction_ = !sqlite3_get_autocommit(impl_->db);
      return nullptr;
    }
    changes_ = sqlite3_changes64(impl_->db);
    sqlite3_finalize(stmt);
    // Each statement replaces the rows of the one before; the caller gets those of the last.
    rows = std::move(out.rows);
  }
  inTransaction_ = !sqlite3_get_autocommit(impl_->db);
  succeeded();
  return rows;
}

std::unique_ptr<Cursor> SqliteDriver::queryPrepared(const std::string& sql, const Params& params) {
  if (!impl_->db) {
    failed("", noConnection(impl_->openError));
    return nullptr;
  }
  ++statementsSent_;
  if (impl_->prepared.size() >= kPreparedKept && !impl_->prepared.contains(sql)) {
    // Texts composed with a varying number of values: forget them all rather than grow.
    for (auto& [text, kept] : impl_->prepared) sqlite3_finalize(kept);
    impl_->prepared.clear();
  }
  // A reference to the map's slot, so the compiled handle is stored straight into it. If compiling
  // fails the slot is erased, or a null entry would stay.
  sqlite3_stmt*& stmt = impl_->prepared[sql];
  if (!stmt && sqlite3_prepare_v3(impl_->db, sql.c_str(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    failed(std::to_string(sqlite3_extended_errcode(impl_->db)), sqlite3_errmsg(impl_->db));
    impl_->prepared.erase(sql);
    return nullptr;
  }
  // SQLITE_STATIC makes SQLite read the caller's strings in place. That holds because the
  // statement runs to its end and its bindings are cleared before this returns; a reset alone
  // would keep them.
  for (std::size_t i = 0; i < params.size(); ++i) {
    int index = static_cast<int>(i) + 1;
    if (params[i])
      sqlite3_bind_text(stmt, index, params[i]->data(), static_cast<int>(params[i]->size()),
                        SQLITE_STATIC);
    else
      sqlite3_bind_null(stmt, index);
  }
  Outcome out = runStatement(stmt);
  // Later calls can replace the connection's error, so code and message are saved before the
  // reset.
  int ext = sqlite3_extended_errcode(impl_->db);
  std::string message = out.ok ? std::string() : sqlite3_errmsg(impl_->db);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  inTransaction_ = !sqlite3_get_autocommit(impl_->db);
  if (!out.ok) {
    failed(std::to_string(ext), message, isDuplicate(ext));
    return nullptr;
  }
  changes_ = sqlite3_changes64(impl_->db);
  lastInsertId_ = sqlite3_last_insert_rowid(impl_->db);
  succeeded();
  return std::move(out.rows);
}

bool SqliteDriver::execPrepared(const std::string& sql, const Params& params) {
  return queryPrepared(sql, params) != nullptr;
}

bool SqliteDriver::begin() {
  if (inTransaction_) {
    failed("", "a transaction is already active");
    return false;
  }
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not at the
  // first write.
  return exec("BEGIN IMMEDIATE");
}

bool SqliteDriver::commit() {
  if (exec("COMMIT")) return true;
  // The ROLLBACK reports an outcome of its own, so the COMMIT's error is saved first and set again
  // afterwards. A commit refused because the database is busy leaves the transaction open, hence
  // the check.
  std::string code = lastCode(), message = lastMessage();
  if (!sqlite3_get_autocommit(impl_->db)) exec("ROLLBACK");
  failed(code, message);
  return false;
}

bool SqliteDriver::rollback() { return exec("ROLLBACK"); }

// Table names and recovery mode have no effect here. The lock is held until the transaction ends.
bool SqliteDriver::lockTables(const std::vector<std::string>&, int seconds, Recovery) {
  if (!impl_->db) {
    failed("", noConnection(impl_->openError));
    return false;
  }
  if (inTransaction_) {
    failed("", "a transaction is already active");
    return false;
  }
  // The database has one write lock: holding it holds every table.
  sqlite3_busy_timeout(impl_->db, seconds * 1000);
  bool ok = exec("BEGIN IMMEDIATE");
  // Restored whether or not the lock was won: with seconds at 5, BEGIN waits up to 5000 ms and
  // later statements 30000 again.
  sqlite3_busy_timeout(impl_->db, kStatementWaitMs);
  return ok;
}

}  // namespace kerv::data
