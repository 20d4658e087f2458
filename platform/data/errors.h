#pragma once
// The platform's error codes, with the driver's own message and code beside them.
#include <string>

namespace kerv::data {

inline constexpr int kNoError = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNoRecords = 33;  // record not available (end of a walk, nothing read)
inline constexpr int kNotFound = 35;
inline constexpr int kDuplicateKey = 40;
inline constexpr int kFileNotOpen = 37;
inline constexpr int kDriverError = 90;

struct ErrorState {
  int code = 0;               // the platform's code
  std::string message;        // the platform's text for the code
  std::string driverCode;     // the database's own code (SQLSTATE, SQLite code)
  std::string driverMessage;  // the database's own message
};

// The last error of the calling thread.
const ErrorState& lastError();
void setLastError(ErrorState e);
void clearLastError();

// The platform's text for a code ("Record not found" for 35).
std::string errorText(int code);
// Sets the thread's error to the code with its text and the driver's code and message;
// returns the code.
int setError(int code, std::string driverCode = {}, std::string driverMessage = {});
// Sets the thread's error from a failed system call's errno; returns the code.
int setFileError(int err);
// Clears the thread's error; returns kNoError.
int succeed();

}  // namespace kerv::data
