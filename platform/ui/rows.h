#pragma once
// Where a list control takes its rows: the procedure's queue or any other provider that can
// tell how many rows it has and give the values of row i, column by column.
//
//   list.from(queueRows(LOC.QCIG, [](const CigRow& r, RowWriter& out) {
//     out.cell(r.CNSCIG).cell(r.MARCA).icon(r.MARCA_ICON).cell(r.VALOR);
//     if (r.MCPCNS.clip() != "") out.colors({kNoColor, 0xFFFF, 0, 0xFFFF});  // posted: yellow
//   }));
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/cell_colors.h"
#include "platform/ui/value.h"

namespace kerv::ui {

class RowWriter {
 public:
  // A cell's value is a text or a number (kept apart rather than in a Value, which GCC's
  // flow analysis misreads when many cells are pushed inline).
  struct Item {
    std::string text;
    double number = 0;
    bool isNumber = false;
    int icon = 0;
    CellColors colors = {};
    Value value() const { return isNumber ? Value(number) : Value(text); }
  };
  RowWriter& cell(std::string_view text) {
    items_.push_back({std::string(text), 0, false, 0});
    return *this;
  }
  RowWriter& cell(double number) {
    items_.push_back({std::string(), number, true, 0});
    return *this;
  }
  // The icon (1-based into the list's icons) of the cell written last.
  RowWriter& icon(int index) {
    if (!items_.empty()) items_.back().icon = index;
    return *this;
  }
  // The colours of the cell written last.
  RowWriter& colors(const CellColors& colors) {
    if (!items_.empty()) items_.back().colors = colors;
    return *this;
  }
  // A cell taken whole from another writer's items.
  RowWriter& push(const Item& item) {
    items_.push_back(item);
    return *this;
  }
  const std::vector<Item>& items() const { return items_; }
  void reset() { items_.clear(); }

 private:
  std::vector<Item> items_;
};

struct RowSource {
  std::function<std::size_t()> count;
  std::function<void(std::size_t row, RowWriter& out)> fill;  // row is 1-based
  // Optional: how many leading rows are as they were at its previous call (a source whose
  // rows only grow, a page at a time), so a display takes only the rows added. Without it
  // every display takes every row again.
  std::function<std::size_t()> kept = {};

  explicit operator bool() const { return count && fill; }
};

// Rows of a kerv::Queue<R> (or anything with records() and row(i), 1-based).
template <class Q, class F>
RowSource queueRows(const Q& queue, F fill) {
  return {[&queue] { return static_cast<std::size_t>(queue.records()); },
          [&queue, fill](std::size_t i, RowWriter& out) { fill(queue.row(i), out); }};
}

}  // namespace kerv::ui
