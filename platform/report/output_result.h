#pragma once
// The outcome of writing a report's output (a file, a print job): on failure a message for
// the user.
#include <string>
#include <utility>

namespace kerv::report {

struct OutputResult {
  bool ok = true;
  std::string message;

  static OutputResult failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace kerv::report
