#pragma once
// Typed in-memory queues. The queue object is its own buffer record: set its fields, then
// add(); get() copies a row into them. Positions are 1-based; operations answer 0 or
// kEntryNotFound. Texts compare ignoring trailing blanks (case-sensitive), numbers by value.
//
//   Queue<CigRow> QCIG;
//   QCIG.CNSCIG = "A1"; QCIG.VALOR = 10; QCIG.add();
//   QCIG.sort(&CigRow::N_CBTE, desc(&CigRow::VALOR));
//   QCIG.CNSCIG = "A1"; if (QCIG.getBy(&CigRow::CNSCIG) == 0) { QCIG.VALOR = 5; QCIG.put(); }
//
// A queue is a plain value type without locking: a queue shared between threads is guarded
// by whoever shares it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/queue/row_blocks.h"
#include "platform/types/text.h"

namespace kerv {

inline constexpr int kEntryNotFound = 30;

// A queue position in four bytes, for the lists of positions a run keeps beside a queue (a
// queue held in memory never reaches four billion rows): half the memory of std::size_t.
using ListPosition = std::uint32_t;

// One field of an order: a member of the row and its direction.
template <class C, class M>
struct SortField {
  M C::*field;
  bool descending = false;
};

template <class C, class M>
SortField<C, M> asc(M C::*field) {
  return {field, false};
}
template <class C, class M>
SortField<C, M> desc(M C::*field) {
  return {field, true};
}

namespace queue_detail {

template <class V>
int compareValues(const V& a, const V& b) {
  if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    const auto c = textCompare(std::string_view(a), std::string_view(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  } else {
    return a < b ? -1 : (b < a ? 1 : 0);
  }
}

template <class C, class M>
SortField<C, M> asField(SortField<C, M> f) {
  return f;
}
template <class C, class M>
SortField<C, M> asField(M C::*field) {
  return {field, false};
}

template <class R, class C, class M>
int compareBy(const R& a, const R& b, const SortField<C, M>& f) {
  const int c = compareValues(a.*(f.field), b.*(f.field));
  return f.descending ? -c : c;
}

// Compares two rows field by field in the order given.
template <class R, class... Fields>
int compareRows(const R& a, const R& b, const Fields&... fields) {
  int c = 0;
  (void)((c = compareBy(a, b, fields), c != 0) || ...);
  return c;
}

}  // namespace queue_detail

template <class R>
class Queue : public R {
 public:
  using Row = R;

  Queue() : R() {}

  // Appends the buffer.
  int add() {
    rows_.push_back(buffer());
    pointer_ = rows_.size();
    return 0;
  }
  // Inserts the buffer at a position (past the end: appended).
  int add(std::size_t position) {
    position = std::clamp<std::size_t>(position, 1, rows_.size() + 1);
    rows_.insert(position - 1, buffer());
    pointer_ = position;
    return 0;
  }
  // Inserts the buffer in the order of the given fields (members or asc()/desc()), after the
  // rows equal to it.
  template <class... Keys>
  int addSorted(Keys... keys) {
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), buffer(),
                                     [&](const R& a, const R& b) { return less(a, b, keys...); });
    pointer_ = at.position() + 1;
    rows_.insert(at.position(), buffer());
    return 0;
  }

  // Copies the row at a position into the buffer.
  int get(std::size_t position) {
    if (position < 1 || position > rows_.size()) return kEntryNotFound;
    buffer() = rows_[position - 1];
    pointer_ = position;
    return 0;
  }
  // Copies the first row equal to the buffer in the given fields into the buffer.
  template <class... Keys>
  int getBy(Keys... keys) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (queue_detail::compareRows(rows_[i], buffer(), queue_detail::asField(keys)...) == 0)
        return get(i + 1);
    }
    return kEntryNotFound;
  }
  // As getBy() on a queue sorted by the given fields (with their directions): a binary search.
  template <class... Keys>
  int getSorted(Keys... keys) {
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), buffer(),
                                     [&](const R& a, const R& b) { return less(a, b, keys...); });
    if (at == rows_.end() || less(buffer(), *at, keys...)) return kEntryNotFound;
    return get(at.position() + 1);
  }

  // Writes the buffer over the row last read or added.
  int put() {
    if (pointer_ < 1 || pointer_ > rows_.size()) return kEntryNotFound;
    rows_[pointer_ - 1] = buffer();
    return 0;
  }
  // Deletes the row last read or added; the rows after it move up one position.
  int del() {
    if (pointer_ < 1 || pointer_ > rows_.size()) return kEntryNotFound;
    rows_.erase(pointer_ - 1);
    return 0;
  }

  // Stable sort by the given fields: members (ascending) or asc()/desc().
  template <class... Keys>
  void sort(Keys... keys) {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const R& a, const R& b) { return less(a, b, keys...); });
  }

  // Keeps the rows at the given positions (1-based, each once) in the order given and removes
  // the rest, in place: the rows are moved along the cycles of the reordering, never copied
  // into a second list. The pointer is on the last row kept. The positions may be given in a
  // narrower unsigned type that holds every position of the list; the reordering's own list
  // of positions is then as narrow.
  template <class Position = std::size_t>
  void keep(const std::vector<Position>& positions) {
    static_assert(std::is_unsigned_v<Position>);
    if (rows_.size() > std::numeric_limits<Position>::max()) {
      throw std::length_error("queue positions too narrow for its rows");
    }
    // Slot k of the result takes the row from source[k]; the rows not kept fill the slots
    // after the kept ones and are then cut off.
    std::vector<Position> source;
    source.reserve(rows_.size());
    std::vector<bool> taken(rows_.size());
    for (const Position position : positions) {
      source.push_back(static_cast<Position>(position - 1));
      taken[position - 1] = true;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (!taken[i]) source.push_back(static_cast<Position>(i));
    }
    std::vector<bool> placed(rows_.size());
    for (std::size_t start = 0; start < rows_.size(); ++start) {
      if (placed[start]) continue;
      R held = std::move(rows_[start]);
      for (std::size_t slot = start;;) {
        placed[slot] = true;
        const std::size_t from = source[slot];
        if (from == start) {
          rows_[slot] = std::move(held);
          break;
        }
        rows_[slot] = std::move(rows_[from]);
        slot = from;
      }
    }
    rows_.truncate(positions.size());
    pointer_ = rows_.size();
  }

  std::size_t records() const { return rows_.size(); }
  // Position of the row last read or added (0 when none).
  std::size_t pointer() const { return pointer_; }
  // Removes every row; the buffer keeps its values.
  void free() {
    rows_.clear();
    pointer_ = 0;
  }
  // Clears the buffer: blank texts, zero numbers.
  void clear() { buffer() = R(); }

  R& buffer() { return *this; }
  const R& buffer() const { return *this; }
  // The row at a position (1-based); the position must exist.
  const R& row(std::size_t position) const { return rows_.at(position - 1); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  template <class... Keys>
  static bool less(const R& a, const R& b, const Keys&... keys) {
    return queue_detail::compareRows(a, b, queue_detail::asField(keys)...) < 0;
  }

  queue_detail::RowBlocks<R> rows_;
  std::size_t pointer_ = 0;
};

}  // namespace kerv
