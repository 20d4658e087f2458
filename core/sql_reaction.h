#pragma once
// What a step does when its statement fails. Every step names its reaction:
//
//   core::execute(WQBS, q, core::driverStop());              // stop, then the step goes on
//   core::execute(WDUM, q, core::namedMessage("CIGD "));
//   if (core::execute(WDUM, q, core::logLine(), &LOC.ERROR) != 0) return;  // in a process
//
// Messages are plain message boxes (no caption, no icon, OK); stops are the halt message,
// from which the user may end the application. Texts are joined without their trailing blanks.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/sql_statement.h"

namespace kerv::core {

enum class ReactionKind {
  DriverMessage,     // message: the driver's message
  CodedMessage,      // message: the code, a blank, the driver's message
  NamedMessage,      // message: the statement's name, then the driver's message
  DriverStop,        // stop: the driver's message
  CodedStop,         // stop: the code (or the runtime's text), a separator, the driver's message
  NamedStop,         // stop: the statement's name, then the driver's message
  StatementMessage,  // clipboard: the statement; message: the driver's message, a blank, it
  StatementPair,     // message: the driver's message; clipboard and message: the statement
  StatementStop,     // clipboard: the statement; stop: runtime's text, statement, driver's
  LogLine,           // a line in the process error log and the error flag set; the step ends
  FilterStop,        // stop: the view's filter that failed; the view shows no rows
  Unchecked,         // nothing
};

struct Reaction {
  ReactionKind kind = ReactionKind::Unchecked;
  // Named reactions: the statement's name, ending in its blank ("CIGD "). Log line: the
  // step's own line; empty for "ERROR EN SENTENCIA SQL ", the statement, a blank and the
  // driver's message.
  std::string text{};
  // Coded stop: what separates the code from the driver's message.
  std::string separator = " ";
  // Coded stop: the runtime's error text in place of the code.
  bool runtimeTextForCode = false;
};

inline Reaction driverMessage() { return {.kind = ReactionKind::DriverMessage}; }
inline Reaction codedMessage() { return {.kind = ReactionKind::CodedMessage}; }
inline Reaction namedMessage(std::string name) {
  return {.kind = ReactionKind::NamedMessage, .text = std::move(name)};
}
inline Reaction driverStop() { return {.kind = ReactionKind::DriverStop}; }
inline Reaction codedStop(std::string separator = " ") {
  return {.kind = ReactionKind::CodedStop, .separator = std::move(separator)};
}
inline Reaction codedStopWithRuntimeText() {
  return {.kind = ReactionKind::CodedStop, .runtimeTextForCode = true};
}
inline Reaction namedStop(std::string name) {
  return {.kind = ReactionKind::NamedStop, .text = std::move(name)};
}
inline Reaction statementMessage() { return {.kind = ReactionKind::StatementMessage}; }
inline Reaction statementPair() { return {.kind = ReactionKind::StatementPair}; }
inline Reaction statementStop() { return {.kind = ReactionKind::StatementStop}; }
inline Reaction logLine(std::string ownLine = {}) {
  return {.kind = ReactionKind::LogLine, .text = std::move(ownLine)};
}
inline Reaction filterStop() { return {.kind = ReactionKind::FilterStop}; }
inline Reaction unchecked() { return {.kind = ReactionKind::Unchecked}; }

// Applies the reaction to the statement (for a filter stop, the filter) whose failure the
// calling thread's last error holds. A log line needs the process's error flag.
void react(const Reaction& reaction, std::string_view statement, std::uint8_t* errorFlag = nullptr);

// Sends the statement through the table (see send()) and, when it fails, applies the
// reaction. The platform's error code of the statement.
template <class T>
int execute(T& table, const SqlStatement& statement, const Reaction& reaction,
            std::uint8_t* errorFlag = nullptr) {
  const int code = send(table, statement);
  if (code != 0) react(reaction, statement.shown(), errorFlag);
  return code;
}

}  // namespace kerv::core
