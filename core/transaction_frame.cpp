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
  if (transaction_.start(kTransactionWaitSeconds, tables) == data::kNoError) return true;
  rollbackWhatIsOpen();
  ui::message(kProcessBusyText, kProcessBusyCaption, ui::Warning);
  return false;
}

void UnitOfWork::fail(std::string_view logLine) { writeProcessLog(logLine, errorFlag_); }

bool UnitOfWork::finish() {
  if (!transaction_.active()) return false;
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
