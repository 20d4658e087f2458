#pragma once
// A unit of work of a process that changes several tables: all its rows or nothing.
//
//   core::UnitOfWork unit(LOC.ERROR);                 // the process's error flag := 0
//   if (!unit.start({"MCP", "MCH", "SAC"})) return;   // busy: told the user; end the run
//   unit.run(WDUM, update);                           // a failed step logs and sets the flag
//   if (MCH.add() != 0) unit.fail("ERROR AL CREAR MCH ...");
//   if (!unit.finish()) ...                           // rolled back: drop the document
//
// Steps go on after a failure, so one unit may log several lines; it is rolled back once, at
// its end. A unit left without finish() (an early return, an exception) is rolled back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "platform/data/transaction.h"

namespace kerv::core {

// How long a unit waits for the tables other users hold.
inline constexpr int kTransactionWaitSeconds = 1;
inline constexpr std::string_view kProcessBusyText =
    "El proceso esta siendo usado, espere un momento y vuelva a generar";
inline constexpr std::string_view kProcessBusyCaption = "No puede realizar el proceso";

class UnitOfWork {
 public:
  // Sets the process's error flag to 0; the unit's steps set it.
  explicit UnitOfWork(std::uint8_t& errorFlag);
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;

  // Starts the transaction over the tables the unit writes, waiting kTransactionWaitSeconds
  // for them. False when they could not be had: the user was told the process is busy,
  // nothing of the unit is written, and the run must end.
  [[nodiscard]] bool start(const std::vector<std::string>& tables);

  // A failed step: its line in the process error log, and the error flag set.
  void fail(std::string_view logLine);
  // A statement step whose failure writes "ERROR EN SENTENCIA SQL ..." (or the step's own
  // line). The platform's error code of the statement.
  template <class T>
  int run(T& table, const SqlStatement& statement, std::string ownLine = {}) {
    return execute(table, statement, logLine(std::move(ownLine)), &errorFlag_);
  }

  bool failed() const { return errorFlag_ != 0; }
  std::uint8_t& errorFlag() { return errorFlag_; }

  // Commits when no step failed, else rolls back. True only when the unit committed: a
  // commit the database refuses is a failed step (logged, flag set, rolled back).
  [[nodiscard]] bool finish();

 private:
  std::uint8_t& errorFlag_;
  data::TransactionGuard transaction_;
};

}  // namespace kerv::core
