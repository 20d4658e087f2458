/*
 * Cells are appended row after row, left to right, and found again by arithmetic on row and
 * column. Each cell is an offset and a length into the shared text, so a view given out holds only
 * while the buffer lives and no cell is added. next() and outside readers both move by step(),
 * which leaves the buffer unchanged.
 */
#pragma once
// A cursor over rows copied out of the database: all cells of all rows in one text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/driver.h"

namespace kerv::data {

class RowBuffer : public Cursor {
 public:
  explicit RowBuffer(int columns) : columns_(columns) {}

  void addCell(std::string_view text) {
    cells_.push_back(
        {static_cast<std::uint64_t>(data_.size()), static_cast<std::int32_t>(text.size())});
    data_.append(text);
  }
  void addNull() { cells_.push_back({static_cast<std::uint64_t>(data_.size()), -1}); }

  int columns() const override { return columns_; }
  bool next() override { return step(row_); }
  bool isNull(int column) const override { return isNullAt(row_, column); }
  std::string_view text(int column) const override { return textAt(row_, column); }

  // The rows read by a position of one's own: several readers over one buffer.
  bool step(std::int64_t& row) const {
    // Without columns there are no rows, and the division below would be by zero.
    if (columns_ == 0) return false;
    // Integer division leaves out an unfinished last row: 7 cells over 3 columns count as 2 rows.
    std::size_t rows = cells_.size() / static_cast<std::size_t>(columns_);
    if (row + 1 >= static_cast<std::int64_t>(rows)) {
      // Parked one past the last row, so further calls keep giving false.
      row = static_cast<std::int64_t>(rows);
      return false;
    }
    ++row;
    return true;
  }
  bool isNullAt(std::int64_t row, int column) const { return cell(row, column).length < 0; }
  std::string_view textAt(std::int64_t row, int column) const {
    const Cell& c = cell(row, column);
    // NULL and an empty text both give an empty view; only isNullAt tells them apart.
    if (c.length < 0) return {};
    return std::string_view(data_).substr(c.offset, static_cast<std::size_t>(c.length));
  }

 private:
  struct Cell {
    std::uint64_t offset;
    std::int32_t length;  // -1 for NULL
  };
  // Unchecked: the row must be one that step() has reached, not the starting -1 or the end.
  const Cell& cell(std::int64_t row, int column) const {
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
  }

  int columns_;
  std::int64_t row_ = -1;
  std::vector<Cell> cells_;
  std::string data_;
};

}  // namespace kerv::data
