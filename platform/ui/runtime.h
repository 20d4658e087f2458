#pragma once
// The ui layer's shared state behind one lock: open windows and their event queues, the
// threads that run windows with what each waits on, open questions, and the closing state.
// Internal to platform/ui.
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/ui/events.h"

namespace kerv::ui {

class Window;
class Question;
class ProcedureThread;
class FrontEnd;

struct ThreadRecord {
  std::uint64_t number = 0;
  bool managed = false;          // started by start(): busy until it waits
  std::vector<Window*> windows;  // open windows, in opening order
  const void* waitingOn = nullptr;
  bool idle = false;
  std::shared_ptr<ProcedureThread> handle;  // managed threads
};

struct Runtime {
  static Runtime& get();

  std::mutex mutex;
  std::condition_variable changed;
  std::unordered_map<WindowId, Window*> windows;
  std::vector<std::shared_ptr<ThreadRecord>> threads;
  std::vector<Question*> questions;
  struct Started {
    pthread_t thread;
    std::shared_ptr<ProcedureThread> handle;
  };
  std::vector<Started> started;  // procedure threads not joined yet
  bool closingAll = false;
  WindowId nextWindow = 1;
  std::uint64_t nextThread = 1;

  // The calling thread's record, registered on first use; lock held.
  ThreadRecord& current();
  std::shared_ptr<ThreadRecord> newManaged();        // lock held
  void adopt(std::shared_ptr<ThreadRecord> record);  // on the new thread
  // The thread has ended (its procedure's failure, if any); lock held.
  void finish(ThreadRecord& record, std::exception_ptr failure = nullptr);
  void closeEverything();  // lock held
  // Waits for the started threads to end; gives back those that did; lock held.
  std::vector<pthread_t> takeEnded(std::unique_lock<std::mutex>& lock,
                                   std::chrono::steady_clock::time_point deadline);
  bool allIdle() const;  // lock held
  // Waits on the condition until `done`, marked idle while waiting on `on`; lock held.
  template <class Done>
  void waitIdleOn(std::unique_lock<std::mutex>& lock, const void* on, Done done) {
    ThreadRecord& me = current();
    while (!done()) {
      me.idle = true;
      me.waitingOn = on;
      changed.notify_all();
      changed.wait(lock);
    }
    me.idle = false;
    me.waitingOn = nullptr;
  }
  // Marks the threads waiting on `on` busy and wakes them; lock held.
  void wake(const void* on);
  // Hands a question to the front end and waits for its answer.
  void ask(const std::shared_ptr<Question>& q, const std::function<void(FrontEnd&)>& toFrontEnd);
};

// The window a question stands over: the calling thread's newest open window (0 none).
WindowId currentWindowId();
// Publishes the calling thread's windows, so the front end shows what a question is about.
void publishThreadWindows();

}  // namespace kerv::ui
