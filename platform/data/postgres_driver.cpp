#include <libpq-fe.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "platform/data/driver.h"
#include "platform/data/no_connection.h"
#include "platform/data/sql_literal.h"
#include "platform/types/number_text.h"
#include "platform/types/textfuncs.h"

namespace kerv::data {

namespace {

constexpr const char* kDuplicateState = "23505";
constexpr std::size_t kPreparedKept = 512;

constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;

class PgCursor : public Cursor {
 public:
  explicit PgCursor(PGresult* r)
      : r_(r), rows_(PQntuples(r)), columns_(PQnfields(r)), plain_(columns_) {
    for (int c = 0; c < columns_; ++c) {
      const Oid type = PQftype(r, c);
      floating_.push_back(type == kFloat4Oid || type == kFloat8Oid);
    }
  }
  ~PgCursor() override { PQclear(r_); }
  int columns() const override { return columns_; }
  bool next() override {
    if (row_ + 1 >= rows_) {
      row_ = rows_;
      return false;
    }
    ++row_;
    return true;
  }
  bool isNull(int column) const override { return PQgetisnull(r_, row_, column) != 0; }
  // A floating-point cell in plain decimal: the server writes large and small ones with an
  // exponent ("1e+15"), which readers of the text would take as 1.
  std::string_view text(int column) const override {
    const std::string_view sent(PQgetvalue(r_, row_, column),
                                static_cast<std::size_t>(PQgetlength(r_, row_, column)));
    if (!floating_[static_cast<std::size_t>(column)] ||
        sent.find_first_of("eE") == std::string_view::npos)
      return sent;
    std::string& plain = plain_[static_cast<std::size_t>(column)];
    plain = exactText(parseNumber(sent).value_or(0));
    return plain;
  }

 private:
  PGresult* r_;
  int rows_;
  int columns_;
  int row_ = -1;
  std::vector<bool> floating_;
  mutable std::vector<std::string> plain_;
};

bool resultOk(const PGresult* r) {
  if (!r) return false;
  auto s = PQresultStatus(r);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

void ignoreNotice(void*, const char*) {}

// One request of a round trip: a statement's text, a PREPARE, or a prepared statement's run.
struct Step {
  enum Kind { Text, Prepare, Execute } kind;
  const char* sql = nullptr;
  const char* name = nullptr;
  int count = 0;
  const char* const* values = nullptr;
};

struct StepsResult {
  PGresult* result;  // of the first step that failed, else of the last step
  int failed;        // index of that step, -1 when all succeeded
};

}  // namespace

struct PostgresDriver::Impl {
  PGconn* conn = nullptr;
  std::unordered_map<std::string, std::string> prepared;  // statement text -> name
  std::uint64_t preparedNames = 0;
  bool statementSavepoint = false;
  Recovery recovery = Recovery::Statement;
  std::string refusal;  // why a server that answered was not used

  bool inTransaction() const {
    auto s = PQtransactionStatus(conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
  }
  // The cursor of a successful result, or null with the driver's error recorded.
  std::unique_ptr<Cursor> finish(PostgresDriver& d, PGresult* r);
  bool usable(PostgresDriver& d);
  // Forgets the prepared statements when they grow many (texts composed with a varying number
  // of values), so the connection's memory stays bounded.
  void keepPreparedFew() {
    if (prepared.size() < kPreparedKept) return;
    PGresult* r = PQexec(conn, "DEALLOCATE ALL");
    if (resultOk(r)) prepared.clear();
    PQclear(r);
  }
  // Runs a statement's steps in one round trip (see run in the file).
  StepsResult run(PostgresDriver& d, std::vector<Step> steps);
  // The driver's state for a new transaction; false, with the error, when one is open.
  bool readyToBegin(PostgresDriver& d);
};

PostgresDriver::PostgresDriver(const std::string& url) : impl_(std::make_unique<Impl>()) {
  impl_->conn = PQconnectdb(url.c_str());
  if (PQstatus(impl_->conn) != CONNECTION_OK) {
    std::string message = PQerrorMessage(impl_->conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
      message.pop_back();
    failed("08001", noConnection(message));
    return;
  }
  PQsetNoticeProcessor(impl_->conn, ignoreNotice, nullptr);
  // Quoting doubles quotes and nothing else: only with standard strings does a backslash in
  // a value stay a backslash instead of escaping the quote that closes it. A server that
  // keeps the old strings is refused rather than used unsafely.
  exec(
      "SET DateStyle = ISO, YMD; SET client_encoding = 'UTF8'; "
      "SET standard_conforming_strings = on");
  const char* standard = PQparameterStatus(impl_->conn, "standard_conforming_strings");
  if (!standard || std::string_view(standard) != "on") {
    impl_->refusal = "the server does not take standard_conforming_strings = on";
    if (!lastMessage().empty()) impl_->refusal += ": " + lastMessage();
    PQfinish(impl_->conn);
    impl_->conn = nullptr;
    failed("08004", noConnection(impl_->refusal));
  }
}

PostgresDriver::~PostgresDriver() { PQfinish(impl_->conn); }

bool PostgresDriver::connected() const { return PQstatus(impl_->conn) == CONNECTION_OK; }

namespace {

bool send(PGconn* c, const Step& s) {
  switch (s.kind) {
    case Step::Text:
      return PQsendQueryParams(c, s.sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    case Step::Prepare:
      return PQsendPrepare(c, s.name, s.sql, s.count, nullptr);
    case Step::Execute:
      return PQsendQueryPrepared(c, s.name, s.count, s.values, nullptr, nullptr, 0);
  }
  return false;
}

// Sends the steps in one round trip (a pipeline); after a failure the server skips the rest.
StepsResult runSteps(PGconn* c, const std::vector<Step>& steps) {
  if (!PQenterPipelineMode(c)) return {nullptr, 0};
  for (const Step& s : steps) send(c, s);
  PQpipelineSync(c);
  StepsResult out{nullptr, -1};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    PGresult* r = PQgetResult(c);
    if (r && PQresultStatus(r) != PGRES_PIPELINE_SYNC)
      while (PGresult* end = PQgetResult(c)) PQclear(end);
    bool last = i + 1 == steps.size();
    if (!out.result && (!resultOk(r) || last)) {
      out.result = r;
      if (!resultOk(r)) out.failed = static_cast<int>(i);
    } else {
      PQclear(r);
    }
  }
  while (PGresult* r = PQgetResult(c)) {
    bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (sync) break;
  }
  PQexitPipelineMode(c);
  return out;
}

}  // namespace

namespace {
std::string failureMessage(const PGresult* r, PGconn* conn);
}  // namespace

StepsResult PostgresDriver::Impl::run(PostgresDriver& d, std::vector<Step> steps) {
  ++d.statementsSent_;
  const bool oneText = steps.size() == 1 && steps[0].kind == Step::Text;
  // Outside a transaction a text runs as a simple query (it may hold several statements);
  // so does a statement of a unit that rolls back whole, which has its own savepoint.
  const bool unitSavepoint = recovery == Recovery::Unit && !d.toleratingFailures();
  if (PQtransactionStatus(conn) != PQTRANS_INTRANS || unitSavepoint) {
    StepsResult out{nullptr, -1};
    if (oneText) {
      out.result = PQexec(conn, steps[0].sql);
      if (!resultOk(out.result)) out.failed = 0;
    } else {
      out = runSteps(conn, steps);
    }
    if (unitSavepoint && out.failed >= 0) {
      // Back to where the unit started: its later steps still run, and it cannot commit.
      ++d.statementsSent_;
      PQclear(PQexec(conn, "ROLLBACK TO SAVEPOINT kerv_unit"));
      statementSavepoint = false;  // ended with the rollback to the outer savepoint
      if (!d.unitUndone_) d.unitUndoneBy_ = failureMessage(out.result, conn);
      d.unitUndone_ = true;
    }
    return out;
  }
  // Else the statement runs under a savepoint, so that a failing statement undoes only itself
  // and the transaction goes on, as on the other database. The savepoint travels with the
  // statement: a text in the same simple query, prepared steps in the same pipeline.
  const char* release = "RELEASE SAVEPOINT kerv_statement";
  const char* savepoint = "SAVEPOINT kerv_statement";
  StepsResult out;
  int offset = 0;
  if (steps.size() == 1 && steps[0].kind == Step::Text) {
    std::string text = statementSavepoint ? std::string(release) + "; " : std::string();
    text += std::string(savepoint) + "; " + steps[0].sql;
    PGresult* r = PQexec(conn, text.c_str());
    out = {r, resultOk(r) ? -1 : 0};
  } else {
    std::vector<Step> guarded;
    if (statementSavepoint) guarded.push_back({Step::Text, release});
    guarded.push_back({Step::Text, savepoint});
    offset = static_cast<int>(guarded.size());
    guarded.insert(guarded.end(), steps.begin(), steps.end());
    out = runSteps(conn, guarded);
  }
  statementSavepoint = true;
  if (out.failed >= 0) {
    ++d.statementsSent_;
    PGresult* back = PQexec(conn, "ROLLBACK TO SAVEPOINT kerv_statement");
    statementSavepoint = resultOk(back);
    PQclear(back);
  }
  out.failed = out.failed >= offset ? out.failed - offset : (out.failed >= 0 ? 0 : -1);
  return out;
}

namespace {

struct PgError {
  std::string state;
  std::string message;
};

std::string trimmed(std::string m) {
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
  return m;
}

PgError errorOf(const PGresult* r, PGconn* conn) {
  if (!r) return {"08006", trimmed(PQerrorMessage(conn))};
  const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
  return {s ? s : "", trimmed(m ? m : PQresultErrorMessage(r))};
}

std::string failureMessage(const PGresult* r, PGconn* conn) { return errorOf(r, conn).message; }

}  // namespace

std::unique_ptr<Cursor> PostgresDriver::Impl::finish(PostgresDriver& d, PGresult* r) {
  if (resultOk(r)) {
    const char* n = PQcmdTuples(r);
    d.changes_ = parseInteger(n ? n : "").value_or(0);
    d.inTransaction_ = inTransaction();
    d.succeeded();
    return std::make_unique<PgCursor>(r);
  }
  PgError e = errorOf(r, conn);
  PQclear(r);
  d.inTransaction_ = inTransaction();
  bool duplicate = e.state == kDuplicateState;
  d.failed(std::move(e.state), std::move(e.message), duplicate);
  return nullptr;
}

bool PostgresDriver::Impl::usable(PostgresDriver& d) {
  if (PQstatus(conn) == CONNECTION_OK) return true;
  d.failed("08006", noConnection(refusal.empty() ? trimmed(PQerrorMessage(conn)) : refusal));
  return false;
}

bool PostgresDriver::exec(std::string_view sql) { return query(sql) != nullptr; }

std::unique_ptr<Cursor> PostgresDriver::query(std::string_view sql) {
  if (!impl_->usable(*this)) return nullptr;
  std::string text(sql);
  return impl_->finish(*this, impl_->run(*this, {{Step::Text, text.c_str()}}).result);
}

std::unique_ptr<Cursor> PostgresDriver::queryPrepared(const std::string& sql,
                                                      const Params& params) {
  if (!impl_->usable(*this)) return nullptr;
  std::vector<const char*> values(params.size());
  for (std::size_t i = 0; i < params.size(); ++i)
    values[i] = params[i] ? params[i]->c_str() : nullptr;
  int count = static_cast<int>(values.size());
  std::vector<Step> steps;
  auto it = impl_->prepared.find(sql);
  bool preparing = it == impl_->prepared.end();
  if (preparing) {
    impl_->keepPreparedFew();
    it = impl_->prepared.emplace(sql, "kerv_" + std::to_string(++impl_->preparedNames)).first;
    steps.push_back({Step::Prepare, sql.c_str(), it->second.c_str(), count});
  }
  steps.push_back({Step::Execute, nullptr, it->second.c_str(), count, values.data()});
  StepsResult out = impl_->run(*this, std::move(steps));
  if (preparing && out.failed == 0) impl_->prepared.erase(it);
  return impl_->finish(*this, out.result);
}

bool PostgresDriver::execPrepared(const std::string& sql, const Params& params) {
  return queryPrepared(sql, params) != nullptr;
}

bool PostgresDriver::Impl::readyToBegin(PostgresDriver& d) {
  if (!usable(d)) return false;
  if (inTransaction()) {
    d.failed("25001", "a transaction is already active");
    return false;
  }
  statementSavepoint = false;
  recovery = Recovery::Statement;
  d.unitUndone_ = false;
  d.unitUndoneBy_.clear();
  return true;
}

bool PostgresDriver::begin() {
  if (!impl_->readyToBegin(*this)) return false;
  ++statementsSent_;
  return impl_->finish(*this, PQexec(impl_->conn, "BEGIN")) != nullptr;
}

bool PostgresDriver::commit() {
  if (!impl_->usable(*this)) return false;
  impl_->statementSavepoint = false;
  impl_->recovery = Recovery::Statement;
  ++statementsSent_;
  return impl_->finish(*this, PQexec(impl_->conn, "COMMIT")) != nullptr;
}

bool PostgresDriver::rollback() {
  if (!impl_->usable(*this)) return false;
  impl_->statementSavepoint = false;
  impl_->recovery = Recovery::Statement;
  ++statementsSent_;
  return impl_->finish(*this, PQexec(impl_->conn, "ROLLBACK")) != nullptr;
}

namespace {

// The advisory lock that stands for a table: a class of Kerv's own for the schema the
// connection works in (advisory locks are shared by every schema of a database) and the table's
// name hashed (FNV-1a), so that units holding tables exclude each other without locking the
// tables themselves, which would keep maintenance (autovacuum) out for as long as a run lasts.
constexpr const char* kTableLockClass = "hashtext('kerv:' || current_schema())";

std::int32_t tableLockKey(std::string_view upperTable) {
  std::uint32_t h = 2166136261u;
  for (char c : upperTable) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<std::int32_t>(h);
}

}  // namespace

bool PostgresDriver::lockTables(const std::vector<std::string>& tables, int seconds,
                                Recovery recovery) {
  if (!impl_->readyToBegin(*this)) return false;
  // Every unit takes its tables' locks in the same (alphabetical) order, so that two units
  // never wait on each other in a circle; the locks end with the transaction.
  std::vector<std::string> names;
  for (const std::string& t : tables) names.push_back(kerv::upper(t));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  // The transaction begins in the same round trip as its locks.
  std::string steps = "BEGIN";
  if (!names.empty()) {
    const int waitMs = seconds > 0 ? seconds * 1000 : 1;
    steps += "; SET LOCAL lock_timeout = " + std::to_string(waitMs) + "; SELECT ";
    for (std::size_t i = 0; i < names.size(); ++i) {
      steps += i ? ", " : "";
      steps += std::string("pg_advisory_xact_lock(") + kTableLockClass + ", " +
               std::to_string(tableLockKey(names[i])) + ")";
    }
    steps += "; SET LOCAL lock_timeout = DEFAULT";
  }
  if (recovery == Recovery::Unit) steps += "; SAVEPOINT kerv_unit";
  ++statementsSent_;
  if (impl_->finish(*this, PQexec(impl_->conn, steps.c_str()))) {
    impl_->recovery = recovery;
    return true;
  }
  std::string code = lastCode(), message = lastMessage();
  rollback();
  failed(std::move(code), std::move(message));
  return false;
}

}  // namespace kerv::data
