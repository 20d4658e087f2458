#pragma once
// One connection to a database. Statements arrive as SQL text (values already quoted by
// whoever composed them) and run as given; the data layer's own statements pass their
// values as bound parameters. Every call leaves the driver's code and message of its
// outcome in lastCode()/lastMessage() (empty after a success).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/dialect.h"

namespace kerv::data {

// The rows of a statement, read forward. Values are texts; a NULL is told apart.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual int columns() const = 0;
  virtual bool next() = 0;  // moves to the next row; false after the last one
  virtual bool isNull(int column) const = 0;
  virtual std::string_view text(int column) const = 0;  // "" for NULL
};

// A bound parameter: a text, or NULL.
using Param = std::optional<std::string>;
using Params = std::vector<Param>;

// How a transaction undoes a statement that fails inside it.
//   Statement: the statement undoes only itself and the transaction goes on (PostgreSQL runs
//              each statement under a savepoint; SQLite always works so).
//   Unit:      for a unit that is rolled back whole once any step failed. On PostgreSQL the
//              unit keeps one savepoint, taken when it starts, and a failed statement rolls
//              the unit back to it, so later steps still run (and log their own failures)
//              while unitUndone() tells that the unit can no longer commit.
enum class Recovery { Statement, Unit };

class Driver {
 public:
  virtual ~Driver() = default;
  virtual Dialect dialect() const = 0;
  virtual bool connected() const = 0;

  // A statement that returns no rows (several may be given, separated by ';').
  virtual bool exec(std::string_view sql) = 0;
  // A statement; its rows (none for a statement without a result). Null on failure.
  virtual std::unique_ptr<Cursor> query(std::string_view sql) = 0;
  // A statement with parameters ("?" on SQLite, "$n" on PostgreSQL), prepared once per
  // connection and kept for the next call with the same text.
  virtual std::unique_ptr<Cursor> queryPrepared(const std::string& sql, const Params& params) = 0;
  virtual bool execPrepared(const std::string& sql, const Params& params) = 0;

  virtual bool begin() = 0;
  virtual bool commit() = 0;
  virtual bool rollback() = 0;
  // Begins a transaction that holds the tables against other units holding any of them,
  // waiting at most the seconds for them; on failure nothing is held and no transaction is
  // open.
  virtual bool lockTables(const std::vector<std::string>& tables, int seconds,
                          Recovery recovery = Recovery::Statement) = 0;
  bool inTransaction() const { return inTransaction_; }
  // A failed statement undid the work of the unit (Recovery::Unit) since it started.
  bool unitUndone() const { return unitUndone_; }
  const std::string& unitUndoneBy() const { return unitUndoneBy_; }  // that statement's error
  // While set, a failed statement undoes only itself also inside a Recovery::Unit unit: for a
  // step whose failure its caller handles and goes on (a duplicate key taken again).
  void tolerateFailures(bool on) { tolerateFailures_ = on; }
  bool toleratingFailures() const { return tolerateFailures_; }

  // Statements sent since the connection opened (a text of several counts once): on
  // PostgreSQL each is a round trip to the server. What the benchmarks count per document.
  std::int64_t statementsSent() const { return statementsSent_; }
  std::int64_t changes() const { return changes_; }            // rows of the last statement
  std::int64_t lastInsertId() const { return lastInsertId_; }  // SQLite: row id of the last add
  const std::string& lastCode() const { return code_; }
  const std::string& lastMessage() const { return message_; }
  bool lastWasDuplicate() const { return duplicate_; }  // a unique key refused the row

 protected:
  void succeeded() {
    code_.clear();
    message_.clear();
    duplicate_ = false;
  }
  void failed(std::string code, std::string message, bool duplicate = false) {
    code_ = std::move(code);
    message_ = std::move(message);
    duplicate_ = duplicate;
  }

  bool inTransaction_ = false;
  bool unitUndone_ = false;
  std::string unitUndoneBy_;
  bool tolerateFailures_ = false;
  std::int64_t changes_ = 0;
  std::int64_t lastInsertId_ = 0;
  std::int64_t statementsSent_ = 0;

 private:
  std::string code_;
  std::string message_;
  bool duplicate_ = false;
};

class SqliteDriver : public Driver {
 public:
  explicit SqliteDriver(const std::string& path);
  ~SqliteDriver() override;
  Dialect dialect() const override { return Dialect::Sqlite; }
  bool connected() const override;
  bool exec(std::string_view sql) override;
  std::unique_ptr<Cursor> query(std::string_view sql) override;
  std::unique_ptr<Cursor> queryPrepared(const std::string& sql, const Params& params) override;
  bool execPrepared(const std::string& sql, const Params& params) override;
  bool begin() override;
  bool commit() override;
  bool rollback() override;
  bool lockTables(const std::vector<std::string>& tables, int seconds, Recovery recovery) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class PostgresDriver : public Driver {
 public:
  explicit PostgresDriver(const std::string& url);
  ~PostgresDriver() override;
  Dialect dialect() const override { return Dialect::Postgres; }
  bool connected() const override;
  bool exec(std::string_view sql) override;
  std::unique_ptr<Cursor> query(std::string_view sql) override;
  std::unique_ptr<Cursor> queryPrepared(const std::string& sql, const Params& params) override;
  bool execPrepared(const std::string& sql, const Params& params) override;
  bool begin() override;
  bool commit() override;
  bool rollback() override;
  bool lockTables(const std::vector<std::string>& tables, int seconds, Recovery recovery) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kerv::data
