#pragma once
// The rows a list control shows, as its snapshots hand them to front ends. The rows are held
// in shared, unchangeable chunks: a list that grows by a page keeps the chunks it held and
// adds one, so neither the control nor the copies front ends keep copy the rows shown before.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/cell_colors.h"

namespace kerv::ui {

struct Cell {
  std::string text;  // as shown, through the column's picture
  int icon = 0;      // 1-based into the list's icons; 0 none
  CellColors colors = {};
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Row {
  std::vector<Cell> cells;
  friend bool operator==(const Row&, const Row&) = default;
};

class RowList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = const Row*;
    using reference = const Row&;
    const_iterator() = default;
    const_iterator(const RowList* list, std::size_t i) : list_(list), i_(i) {}
    reference operator*() const { return (*list_)[i_]; }
    pointer operator->() const { return &(*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++i_;
      return was;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.i_ == b.i_;
    }

   private:
    const RowList* list_ = nullptr;
    std::size_t i_ = 0;
  };

  RowList() = default;
  explicit RowList(std::vector<Row> rows) { append(std::move(rows)); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Row& operator[](std::size_t i) const;  // 0-based
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  // The first n rows of this list, sharing its whole chunks (a chunk cut short is copied).
  RowList prefix(std::size_t n) const;
  // Adds the rows at the end as a chunk of their own.
  void append(std::vector<Row> rows);

  friend bool operator==(const RowList& a, const RowList& b);

 private:
  std::vector<std::shared_ptr<const std::vector<Row>>> chunks_;
  std::vector<std::size_t> starts_;  // the index of each chunk's first row
  std::size_t size_ = 0;
};

}  // namespace kerv::ui
