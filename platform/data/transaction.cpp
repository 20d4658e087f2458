/*
 * Runs transaction steps on the calling thread's connection and turns the driver's yes or no into
 * a platform code, recording or clearing the thread's last error. The scope classes change the
 * connection's state when constructed or started and put it back or end the transaction in their
 * destructors.
 */
#include "platform/data/transaction.h"

#include "platform/data/database.h"
#include "platform/data/errors.h"

namespace kerv::data {

namespace {

int outcome(Driver& db, bool ok) {
  if (ok) {
    clearLastError();
    return kNoError;
  }
  return setError(kDriverError, db.lastCode(), db.lastMessage());
}

}  // namespace

int logout(int seconds, const std::vector<std::string>& tables, Recovery recovery) {
  Driver& db = connection();
  return outcome(db, db.lockTables(tables, seconds, recovery));
}

int logout(int seconds, std::initializer_list<std::string_view> tables) {
  return logout(seconds, std::vector<std::string>(tables.begin(), tables.end()));
}

int commit() {
  Driver& db = connection();
  return outcome(db, db.commit());
}

int rollback() {
  Driver& db = connection();
  return outcome(db, db.rollback());
}

bool inTransaction() { return connection().inTransaction(); }

bool unitUndone() { return connection().unitUndone(); }

const std::string& unitUndoneBy() { return connection().unitUndoneBy(); }

// The earlier setting is kept so that an inner scope ending does not switch tolerance off for an
// outer one.
FailuresTolerated::FailuresTolerated() : before_(connection().toleratingFailures()) {
  connection().tolerateFailures(true);
}

FailuresTolerated::~FailuresTolerated() { connection().tolerateFailures(before_); }

ReadTransaction::ReadTransaction() {
  Driver& db = connection();
  if (db.dialect() == Dialect::Sqlite && !db.inTransaction()) own_ = db.exec("BEGIN");
}

ReadTransaction::~ReadTransaction() {
  Driver& db = connection();
  // The transaction may have ended within the scope, so it is checked again before COMMIT. If
  // COMMIT fails, ROLLBACK keeps it from staying open.
  if (own_ && db.inTransaction() && !db.exec("COMMIT")) db.exec("ROLLBACK");
}

TransactionGuard::~TransactionGuard() {
  if (active_) kerv::data::rollback();
}

int TransactionGuard::start(int seconds, const std::vector<std::string>& tables,
                            Recovery recovery) {
  int rc = logout(seconds, tables, recovery);
  active_ = rc == kNoError;
  return rc;
}

int TransactionGuard::commit() {
  // Cleared before the call and whatever its result, so the destructor does not roll back after an
  // explicit end.
  active_ = false;
  return kerv::data::commit();
}

int TransactionGuard::rollback() {
  active_ = false;
  return kerv::data::rollback();
}

}  // namespace kerv::data
