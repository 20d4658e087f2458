/*
 * Starts procedures on threads of their own and tracks them, with their windows and questions,
 * under one mutex and one condition variable. start() registers a record and launches
 * runProcedure(), which runs the procedure and marks its handle finished; joinAll() then collects
 * the ended threads. finish(), wake() and closeEverything() notify the variable, and each waiter
 * tests its own condition again. The free functions and ask() take the lock themselves, so they
 * must not be called with it held.
 */
#include "platform/ui/runtime.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/ui/front_end.h"
#include "platform/ui/message.h"
#include "platform/ui/thread.h"
#include "platform/ui/window.h"

namespace kerv::ui {
namespace {

// The record of the calling thread; threads that were not started by start() get one when
// they first open a window or ask a question, and lose it when they end.
struct Holder {
  std::shared_ptr<ThreadRecord> record;
  ~Holder() {
    if (!record || record->managed) return;
    Runtime& rt = Runtime::get();
    std::lock_guard lock(rt.mutex);
    rt.finish(*record);
  }
};
thread_local Holder holder;

struct Launch {
  std::function<void()> procedure;
  std::shared_ptr<ThreadRecord> record;
};

void* runProcedure(void* arg) {
  std::unique_ptr<Launch> launch(static_cast<Launch*>(arg));
  Runtime& rt = Runtime::get();
  rt.adopt(launch->record);
  bool halted = false;
  std::exception_ptr failure;
  try {
    launch->procedure();
  } catch (const Halt&) {
    halted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  // The procedure's captures are destroyed before the thread counts as finished, and outside the
  // lock, so their destructors may use the runtime.
  launch->procedure = nullptr;
  if (halted) {
    // A Halt in one procedure asks all open windows to close. This comes before the lock below
    // because closeAll() takes the same non-recursive mutex.
    closeAll();
    if (FrontEnd* fe = currentFrontEnd()) fe->applicationHalted();
  }
  std::lock_guard lock(rt.mutex);
  rt.finish(*launch->record, failure);
  return nullptr;
}

}  // namespace

Runtime& Runtime::get() {
  static auto* runtime = new Runtime;  // outlives every thread that may still use it
  return *runtime;
}

ThreadRecord& Runtime::current() {
  if (!holder.record) {
    holder.record = std::make_shared<ThreadRecord>();
    holder.record->number = nextThread++;
    threads.push_back(holder.record);
  }
  return *holder.record;
}

std::shared_ptr<ThreadRecord> Runtime::newManaged() {
  auto record = std::make_shared<ThreadRecord>();
  record->number = nextThread++;
  record->managed = true;
  record->handle = std::shared_ptr<ProcedureThread>(new ProcedureThread(record->number));
  threads.push_back(record);
  return record;
}

void Runtime::adopt(std::shared_ptr<ThreadRecord> record) { holder.record = std::move(record); }

void Runtime::finish(ThreadRecord& record, std::exception_ptr failure) {
  std::erase_if(threads, [&](const auto& r) { return r.get() == &record; });
  if (record.handle) {
    record.handle->failure_ = std::move(failure);
    record.handle->finished_ = true;
  }
  changed.notify_all();
}

void Runtime::closeEverything() {
  // ask() reads this flag, so a question that comes up later is settled as closing without
  // reaching the front end.
  closingAll = true;
  for (auto& [id, window] : windows) {
    window->queue_.push_back(Event::window(EventKind::CloseDown));
    wake(window);
  }
  for (Question* q : questions) {
    if (!q->answered_) q->settleClosing();
  }
  changed.notify_all();
}

std::vector<pthread_t> Runtime::takeEnded(std::unique_lock<std::mutex>& lock,
                                          std::chrono::steady_clock::time_point deadline) {
  changed.wait_until(lock, deadline, [&] {
    return std::all_of(started.begin(), started.end(),
                       [](const Started& s) { return s.handle->finished_; });
  });
  std::vector<pthread_t> ended;
  std::erase_if(started, [&](const Started& s) {
    if (!s.handle->finished_) return false;
    ended.push_back(s.thread);
    return true;
  });
  // Closing ends only when no started thread is left, so new procedures can then ask questions
  // normally; after a timeout with threads still running it stays in force.
  if (started.empty()) closingAll = false;
  return ended;
}

bool Runtime::allIdle() const {
  // Unmanaged threads without open windows do not count as busy, or a main thread that once asked
  // a question would keep waitIdle() waiting.
  return std::all_of(threads.begin(), threads.end(),
                     [](const auto& r) { return r->idle || (!r->managed && r->windows.empty()); });
}

void Runtime::wake(const void* on) {
  for (auto& r : threads) {
    if (r->waitingOn == on) {
      // Cleared here and not only when the thread wakes; otherwise waitIdle() could take it for
      // idle while it has work to do.
      r->idle = false;
      r->waitingOn = nullptr;
    }
  }
  changed.notify_all();
}

void Runtime::ask(const std::shared_ptr<Question>& q,
                  const std::function<void(FrontEnd&)>& toFrontEnd) {
  std::unique_lock lock(mutex);
  q->thread_ = current().number;
  FrontEnd* fe = currentFrontEnd();
  if (closingAll || !fe) {
    q->settleClosing();
    return;
  }
  questions.push_back(q.get());
  // The front end is called without the lock and may answer at once; waitIdleOn() tests answered_
  // before it waits, so that answer is not missed. The question is already listed, so a closeAll()
  // in between settles it too.
  lock.unlock();
  toFrontEnd(*fe);
  lock.lock();
  waitIdleOn(lock, q.get(), [&] { return q->answered_; });
  std::erase(questions, q.get());
}

bool ProcedureThread::finished() const {
  std::lock_guard lock(Runtime::get().mutex);
  return finished_;
}

bool ProcedureThread::wait(std::chrono::milliseconds timeout) const {
  Runtime& rt = Runtime::get();
  std::unique_lock lock(rt.mutex);
  return rt.changed.wait_for(lock, timeout, [&] { return finished_; });
}

std::exception_ptr ProcedureThread::failure() const {
  std::lock_guard lock(Runtime::get().mutex);
  return failure_;
}

std::shared_ptr<const ProcedureThread> start(std::function<void()> procedure,
                                             std::size_t stackSize) {
  Runtime& rt = Runtime::get();
  std::shared_ptr<ThreadRecord> record;
  {
    // Registered before the thread exists, so a waitIdle() right after start() already counts it
    // as busy.
    std::lock_guard lock(rt.mutex);
    record = rt.newManaged();
  }
  auto handle = record->handle;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  std::size_t defaultSize = 0;
  pthread_attr_getstacksize(&attr, &defaultSize);
  if (stackSize > defaultSize) pthread_attr_setstacksize(&attr, stackSize);
  auto* launch = new Launch{std::move(procedure), record};
  pthread_t thread;
  const int rc = pthread_create(&thread, &attr, runProcedure, launch);
  pthread_attr_destroy(&attr);
  std::lock_guard lock(rt.mutex);
  if (rc != 0) {
    delete launch;
    rt.finish(*record);
    throw std::runtime_error("cannot start a procedure thread");
  }
  rt.started.push_back({thread, handle});
  return handle;
}

void closeAll() {
  Runtime& rt = Runtime::get();
  std::lock_guard lock(rt.mutex);
  rt.closeEverything();
}

bool joinAll(std::chrono::milliseconds timeout) {
  Runtime& rt = Runtime::get();
  std::vector<pthread_t> ended;
  bool allEnded = false;
  {
    std::unique_lock lock(rt.mutex);
    ended = rt.takeEnded(lock, std::chrono::steady_clock::now() + timeout);
    allEnded = rt.started.empty();
  }
  // Joined outside the lock: a thread marked finished may still be running its thread-local
  // destructors, and waiting for them with the lock held would stall the other threads.
  for (pthread_t t : ended) pthread_join(t, nullptr);
  return allEnded;
}

bool waitIdle(std::chrono::milliseconds timeout) {
  Runtime& rt = Runtime::get();
  std::unique_lock lock(rt.mutex);
  return rt.changed.wait_for(lock, timeout, [&] { return rt.allIdle(); });
}

bool closing() {
  std::lock_guard lock(Runtime::get().mutex);
  return Runtime::get().closingAll;
}

}  // namespace kerv::ui
