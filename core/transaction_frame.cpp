#include "core/transaction_frame.h"

#include "core/process_log.h"
#include "platform/data/errors.h"
#include "platform/ui/message.h"

namespace kerv::core {

namespace {

void rollbackWhatIsOpen() {
  if (data::inTransaction()) data::rollback();
}

}  // namespace

UnitOfWork::UnitOfWork(std::uint8_t& errorFlag) : errorFlag_(errorFlag) { errorFlag_ = 0; }

bool UnitOfWork::start(const std::vector<std::string>& tables) {
  // The unit is rolled back whole once a step failed, so its statements need no savepoint each.
  if (transaction_.start(kTransactionWaitSeconds, tables, data::Recovery::Unit) == data::kNoError)
    return true;
  rollbackWhatIsOpen();
  ui::message(kProcessBusyText, kProcessBusyCaption, ui::Warning);
  return false;
}

void UnitOfWork::fail(std::string_view logLine) { writeProcessLog(logLine, errorFlag_); }

bool UnitOfWork::finish() {
  if (!transaction_.active()) return false;
  if (!failed() && data::unitUndone()) {
    // A statement failed that no step reported: the unit's work is gone, never half-committed.
    fail("ERROR EN SENTENCIA SQL COMMIT " + data::unitUndoneBy());
  }
  if (failed()) {
    transaction_.rollback();
    return false;
  }
  if (transaction_.commit() == data::kNoError) return true;
  const std::string driver = data::lastError().driverMessage;
  rollbackWhatIsOpen();
  fail("ERROR EN SENTENCIA SQL COMMIT " + driver);
  return false;
}

}  // namespace kerv::core
