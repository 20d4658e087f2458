#pragma once
// The rows of a queue, held in blocks of a fixed number of rows (about 64 KB each). A list
// that grows is never copied to a larger buffer, so adding rows costs only the rows added:
// no second list while it grows, no unused half of a doubled buffer. Positions are 0-based
// here; the iterators are random-access, for the queue's searches, sorts and reorderings.
#include <bit>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kerv::queue_detail {

template <class R>
class RowBlocks {
  static constexpr std::size_t kBlockBytes = 64 * 1024;

 public:
  // A power of two, so that a position splits into block and row by a shift and a mask.
  static constexpr std::size_t kRowsPerBlock =
      std::bit_floor(sizeof(R) < kBlockBytes ? kBlockBytes / sizeof(R) : std::size_t{1});

  template <class Blocks, class Row>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = R;
    using difference_type = std::ptrdiff_t;
    using pointer = Row*;
    using reference = Row&;

    Iterator() = default;
    Iterator(Blocks* blocks, std::size_t at) : blocks_(blocks), at_(at) {}

    reference operator*() const { return (*blocks_)[at_]; }
    pointer operator->() const { return &(*blocks_)[at_]; }
    reference operator[](difference_type n) const { return *(*this + n); }

    Iterator& operator++() { return ++at_, *this; }
    Iterator operator++(int) { return {blocks_, at_++}; }
    Iterator& operator--() { return --at_, *this; }
    Iterator operator--(int) { return {blocks_, at_--}; }
    Iterator& operator+=(difference_type n) {
      at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + n);
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
    friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
    friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

    std::size_t position() const { return at_; }

   private:
    Blocks* blocks_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = Iterator<RowBlocks, R>;
  using const_iterator = Iterator<const RowBlocks, const R>;

  std::size_t size() const { return size_; }

  R& operator[](std::size_t at) { return blocks_[at / kRowsPerBlock][at % kRowsPerBlock]; }
  const R& operator[](std::size_t at) const {
    return blocks_[at / kRowsPerBlock][at % kRowsPerBlock];
  }
  const R& at(std::size_t at) const {
    if (at >= size_) throw std::out_of_range("queue position");
    return (*this)[at];
  }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  // The row is taken by value: it may be one of this list's, which a block's growth moves.
  void push_back(R row) {
    if (size_ % kRowsPerBlock == 0) blocks_.emplace_back();
    // A block gets room for all its rows at once (a copied list's last block only when it
    // grows), so its rows are never moved to a larger buffer one by one.
    if (blocks_.back().size() == blocks_.back().capacity()) blocks_.back().reserve(kRowsPerBlock);
    blocks_.back().push_back(std::move(row));
    ++size_;
  }

  // The row goes in at `at`; the rows from there move one position down.
  void insert(std::size_t at, const R& row) {
    if (at == size_) return push_back(row);
    R copy = row;  // the row may be one of this list's
    push_back((*this)[size_ - 1]);
    for (std::size_t i = size_ - 2; i > at; --i) (*this)[i] = std::move((*this)[i - 1]);
    (*this)[at] = std::move(copy);
  }

  // The row at `at` goes; the rows after it move one position up.
  void erase(std::size_t at) {
    for (std::size_t i = at; i + 1 < size_; ++i) (*this)[i] = std::move((*this)[i + 1]);
    truncate(size_ - 1);
  }

  // Keeps the first `count` rows; the blocks no longer used are given back.
  void truncate(std::size_t count) {
    while (size_ > count) {
      blocks_.back().pop_back();
      if (blocks_.back().empty()) blocks_.pop_back();
      --size_;
    }
  }

  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    size_ = 0;
  }

 private:
  // Every block but the last is full.
  std::vector<std::vector<R>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace kerv::queue_detail
