#pragma once
// Handing a window's selected orders to a format library or a bank-file writer through the
// shared queue GLO::QGCIG. A window builds its selection in a queue of its own; right before the
// call it fills GLO::QGCIG under GLO::QGCIG_GUARD, and the queue is emptied, still under the
// guard, when the hand-over ends. A second window's hand-over waits for the first to end, so
// neither empties or fills the queue under the other.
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
    GLO::QGCIG.free();
    for (const GLO::QGCIG_Record& row : rows) {
      GLO::QGCIG.buffer() = row;
      GLO::QGCIG.add();
    }
  }
  ~SelectedOrdersHandOver() { GLO::QGCIG.free(); }
  SelectedOrdersHandOver(const SelectedOrdersHandOver&) = delete;
  SelectedOrdersHandOver& operator=(const SelectedOrdersHandOver&) = delete;

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace zunel
