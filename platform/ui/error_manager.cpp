/*
 * Records a failure in the calling thread's own status, then shows it; the procedure name is
 * instead shared by every thread using the manager, so a mutex guards it.
 */
#include "platform/ui/error_manager.h"

#include "platform/ui/message.h"

namespace kerv::ui {

ErrorStatus& errorStatus() {
  thread_local ErrorStatus status;
  return status;
}

void ErrorManager::SetProcedureName(std::string_view name) {
  std::lock_guard lock(mutex_);
  procedure_ = name;
}

std::string ErrorManager::procedureName() const {
  std::lock_guard lock(mutex_);
  return procedure_;
}

Level ErrorManager::ThrowFile(int code, std::string_view file, std::string_view text) {
  ErrorStatus& status = errorStatus();
  status.code = code;
  status.message = text;
  status.file = file;
  // Takes a copy, so naming another procedure later leaves this record unchanged.
  status.procedure = procedureName();
  std::string shown =
      std::string(text) + "|" + std::string(file) + " (" + std::to_string(code) + ")";
  message(shown, status.procedure, Stop, OK);
  return Level::Notify;
}

}  // namespace kerv::ui
