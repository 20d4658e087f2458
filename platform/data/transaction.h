#pragma once
// Transactions of the calling thread's connection.
//
//   if (logout(1, {"MCP", "MCH", "SAC"}) != 0) { ...show the message... return; }
//   ... the unit's steps ...
//   errorFlag == 0 ? commit() : rollback();
//
// logout holds the tables against other units that hold any of them (waiting at most the
// seconds for them) until commit or rollback; when the wait runs out it returns non-zero (90,
// with the driver's message), rolls back and leaves no transaction open. SQLite holds its one
// write lock; PostgreSQL takes an advisory lock per table, in the same order in every unit,
// so the tables themselves stay open to maintenance (autovacuum) and to readers.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/driver.h"

namespace kerv::data {

int logout(int seconds, std::initializer_list<std::string_view> tables);
int logout(int seconds, const std::vector<std::string>& tables,
           Recovery recovery = Recovery::Statement);
int commit();
int rollback();
bool inTransaction();
// A failed statement undid the work of the calling thread's Recovery::Unit transaction.
bool unitUndone();
const std::string& unitUndoneBy();  // the driver's message of the statement that undid it

// Within its scope a failed statement of the calling thread undoes only itself, also in a
// Recovery::Unit transaction: for a step whose failure its caller handles and goes on.
class FailuresTolerated {
 public:
  FailuresTolerated();
  ~FailuresTolerated();
  FailuresTolerated(const FailuresTolerated&) = delete;
  FailuresTolerated& operator=(const FailuresTolerated&) = delete;

 private:
  bool before_;
};

// Within its scope the calling thread's reads share one read transaction on SQLite, which
// then takes the file's shared lock once instead of once for every statement: for a run's
// reads of a page of documents. It does nothing when a transaction is open already, and on
// PostgreSQL, where a read costs the same inside or outside one and a failed read would end
// the transaction for the reads after it. Writes do not belong in it.
class ReadTransaction {
 public:
  ReadTransaction();
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  bool own_ = false;
};

// Rolls back, when it ends, the transaction that neither commit() nor rollback() ended.
class TransactionGuard {
 public:
  TransactionGuard() = default;
  ~TransactionGuard();
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;
  // Starts the transaction (as logout) and guards it.
  int start(int seconds, const std::vector<std::string>& tables,
            Recovery recovery = Recovery::Statement);
  int commit();
  int rollback();
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace kerv::data
