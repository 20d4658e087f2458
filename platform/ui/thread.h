#pragma once
// Procedure threads. A procedure started here runs on a thread of its own, with its own
// request globals and record buffers (they are thread_local), and is not waited for. The
// registry lets the host close every procedure and join the threads on exit: closeAll()
// gives every open window a CloseDown event and answers every open message box as closing
// answers it (Message::closingAnswer), and windows or questions that come up afterwards get
// the same treatment until the threads have ended.
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace kerv::ui {

class ProcedureThread {
 public:
  std::uint64_t number() const { return number_; }
  bool finished() const;
  // Waits for the procedure to end; false when the time ran out.
  bool wait(std::chrono::milliseconds timeout) const;
  // What escaped the procedure (other than Halt), or null.
  std::exception_ptr failure() const;

 private:
  friend struct Runtime;
  explicit ProcedureThread(std::uint64_t number) : number_(number) {}
  std::uint64_t number_;
  bool finished_ = false;
  std::exception_ptr failure_;
};

// Starts a procedure on a new thread. The stack size is honoured when it is at least the
// system's default; smaller sizes (the 25000 bytes some callers pass) get the default, which
// the procedures' buffers need.
std::shared_ptr<const ProcedureThread> start(std::function<void()> procedure,
                                             std::size_t stackSize = 0);

// Asks every procedure to close (see above).
void closeAll();
// Joins the procedure threads that end within the time; true when none is left running.
bool joinAll(std::chrono::milliseconds timeout);
// Waits until every procedure thread waits for the user (in accept() with nothing pending,
// or on a question) or has ended; false when the time ran out.
bool waitIdle(std::chrono::milliseconds timeout);
// True while closeAll() is in force.
bool closing();

}  // namespace kerv::ui
