/*
 * Keeps one error state per thread, so an outcome must be read on the thread that produced it. The
 * setters return the code they store and succeed() returns kNoError, so a caller can record and
 * report its outcome in one return statement.
 */
#include "platform/data/errors.h"

#include <cerrno>
#include <cstring>

#include <utility>

namespace kerv::data {

namespace {
thread_local ErrorState threadError;
}  // namespace

// The reference shows later changes too; copy the state to keep it past the next call that sets or
// clears it.
const ErrorState& lastError() { return threadError; }

void setLastError(ErrorState e) { threadError = std::move(e); }

void clearLastError() {
  threadError.code = kNoError;
  threadError.message.clear();
  threadError.driverCode.clear();
  threadError.driverMessage.clear();
}

std::string errorText(int code) {
  switch (code) {
    case kNoError:
      return {};
    case kFileNotFound:
      return "File not found";
    case kAccessDenied:
      return "Access denied";
    case kNoRecords:
      return "Record not available";
    case kNotFound:
      return "Record not found";
    case kFileNotOpen:
      return "File not open";
    case kDuplicateKey:
      return "Duplicate key";
    case kDriverError:
      return "Database driver error";
    default:
      // An unlisted code still gets a text: 12 gives "Error 12".
      return "Error " + std::to_string(code);
  }
}

int setError(int code, std::string driverCode, std::string driverMessage) {
  setLastError({code, errorText(code), std::move(driverCode), std::move(driverMessage)});
  return code;
}

int setFileError(int err) {
  int code = err == ENOENT ? kFileNotFound
                           : (err == EACCES || err == EPERM ? kAccessDenied : kDriverError);
  return setError(code, std::to_string(err), std::strerror(err));
}

int succeed() {
  clearLastError();
  return kNoError;
}

}  // namespace kerv::data
