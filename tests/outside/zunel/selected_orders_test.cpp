// Hand-overs of selected orders on several threads never see each other's orders.
#include "outside/zunel/selected_orders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds rows whose order numbers start with the window's name, such as "W2-0" and "W2-1", so that
// a row found later tells which thread it came from.
std::vector<GLO::QGCIG_Record> ordersOf(const std::string& window, int count) {
  std::vector<GLO::QGCIG_Record> rows(count);
  for (int i = 0; i < count; ++i) {
    rows[i].CNSCIG = window + std::to_string(i);
    rows[i].ESTADO = "N";
  }
  return rows;
}

TEST(SelectedOrdersHandOver, EachRunSeesOnlyItsOwnOrdersAndLeavesTheQueueEmpty) {
  // Counted from six threads at once, hence atomic; the result is checked after the joins.
  std::atomic<int> mixed{0};
  std::vector<std::thread> windows;
  for (int w = 0; w < 6; ++w) {
    windows.emplace_back([&, w] {
      const std::string name = "W" + std::to_string(w) + "-";
      for (int run = 0; run < 200; ++run) {
        // Sizes go from 1 to 5 (run 7 gives 3), so a foreign hand-over often shows by its count
        // alone. The object lives to the end of this pass.
        zunel::SelectedOrdersHandOver handOver(ordersOf(name, 1 + run % 5));
        std::this_thread::yield();  // a format library reading the queue
        if (GLO::QGCIG.records() != static_cast<std::size_t>(1 + run % 5)) ++mixed;
        for (const GLO::QGCIG_Record& row : GLO::QGCIG) {
          if (!std::string(row.CNSCIG.clip()).starts_with(name)) ++mixed;
        }
      }
    });
  }
  for (std::thread& t : windows) t.join();
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(GLO::QGCIG.records(), 0u);
}

}  // namespace
