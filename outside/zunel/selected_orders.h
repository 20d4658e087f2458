#pragma once
// Handing a window's selected orders to a format library or a bank-file writer through the
// shared queue GLO::QGCIG. A window builds its selection in a queue of its own; right before the
// call it fills GLO::QGCIG under GLO::QGCIG_GUARD, and the queue is emptied, still under the
// guard, when the hand-over ends. A second window's hand-over waits for the first to end (or,
// taken with std::try_to_lock, gives up at once), so neither empties or fills the queue under
// the other.
//
//   {
//     zunel::SelectedOrdersHandOver handOver(LOC.selected);  // holds the guard
//     formats::RunFormat(name);                                 // reads GLO::QGCIG
//   }                                                          // GLO::QGCIG empty, guard free
#include <mutex>

#include "outside/zunel/queues.h"

namespace zunel {

class SelectedOrdersHandOver {
 public:
  template <class Rows>
  explicit SelectedOrdersHandOver(const Rows& rows) : lock_(GLO::QGCIG_GUARD) {
    fill(rows);
  }
  // Takes the guard only when it is free: a run that finds another run's hand-over under way
  // does not wait for it and touches nothing of its queue (held() is false).
  template <class Rows>
  SelectedOrdersHandOver(const Rows& rows, std::try_to_lock_t)
      : lock_(GLO::QGCIG_GUARD, std::try_to_lock) {
    if (held()) fill(rows);
  }
  ~SelectedOrdersHandOver() {
    if (held()) GLO::QGCIG.free();
  }
  bool held() const { return lock_.owns_lock(); }
  SelectedOrdersHandOver(const SelectedOrdersHandOver&) = delete;
  SelectedOrdersHandOver& operator=(const SelectedOrdersHandOver&) = delete;

 private:
  template <class Rows>
  void fill(const Rows& rows) {
    GLO::QGCIG.free();
    for (const GLO::QGCIG_Record& row : rows) {
      GLO::QGCIG.buffer() = row;
      GLO::QGCIG.add();
    }
  }

  std::unique_lock<std::mutex> lock_;
};

}  // namespace zunel
