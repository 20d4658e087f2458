#pragma once
// The error manager procedures name themselves on, and through which failures of files and
// tables reach the user; and the error status each thread keeps of its last failure.
#include <mutex>
#include <string>
#include <string_view>

#include "platform/ui/request.h"

namespace kerv::ui {

struct ErrorStatus {
  int code = 0;           // the platform's error code (0 none)
  std::string message;    // the driver's or the platform's text
  std::string file;       // the table or file it concerns
  std::string procedure;  // the procedure named when it happened
};

// The calling thread's error status.
ErrorStatus& errorStatus();

class ErrorManager {
 public:
  virtual ~ErrorManager() = default;
  // The procedure now running, named on every error; empty clears it.
  void SetProcedureName(std::string_view name = "");
  std::string procedureName() const;
  // A failed operation on a file or table: recorded in the thread's error status and shown in
  // a stop-icon message box with the procedure's name as caption. Returns Level::Notify.
  virtual Level ThrowFile(int code, std::string_view file, std::string_view message);

 private:
  mutable std::mutex mutex_;
  std::string procedure_;
};

}  // namespace kerv::ui
