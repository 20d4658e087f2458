#pragma once
// The bytes of a CText in sixteen bytes: up to fifteen bytes held in place, a longer text on
// the heap. Records hold dozens of texts, most of them short codes, and queues hold records by
// the hundred thousand: half the size of std::string, with the same zero-terminated bytes.
//
// In place, the last byte holds fifteen less the size, so a text of fifteen bytes ends on the
// zero that says so. On the heap, the bytes hold the pointer, the size and the capacity, and
// the last byte kOnHeap.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kerv {

class CompactString {
 public:
  static constexpr std::size_t kInPlace = 15;

  CompactString() noexcept { setInPlace(0); }
  CompactString(const CompactString& other) {
    if (other.onHeap()) {
      setInPlace(0);
      assign(other.view());
    } else {
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    }
  }
  CompactString(CompactString&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.setInPlace(0);
  }
  // Between texts held in place, the sixteen bytes as they are: records are copied whole.
  CompactString& operator=(const CompactString& other) {
    if (!onHeap() && !other.onHeap()) {
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    } else if (this != &other) {
      assign(other.view());
    }
    return *this;
  }
  CompactString& operator=(CompactString&& other) noexcept {
    if (this != &other) {
      release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.setInPlace(0);
    }
    return *this;
  }
  ~CompactString() { release(); }

  // The bytes given, which may be this string's own.
  void assign(std::string_view s) {
    if (onHeap()) {
      if (s.size() <= heapCapacity()) {
        char* at = heapData();
        if (!s.empty()) std::memmove(at, s.data(), s.size());
        at[s.size()] = '\0';
        setHeapSize(s.size());
        return;
      }
    } else if (s.size() <= kInPlace) {
      // An empty view may have no bytes at all to move from.
      if (!s.empty()) std::memmove(bytes_, s.data(), s.size());
      setInPlace(s.size());
      return;
    }
    // Longer than what is held, so not this string's own bytes.
    char* at = new char[s.size() + 1];
    std::memcpy(at, s.data(), s.size());
    at[s.size()] = '\0';
    release();
    setOnHeap(at, s.size());
  }

  const char* data() const { return onHeap() ? heapData() : bytes_; }
  std::size_t size() const {
    return onHeap() ? heapSize() : kInPlace - static_cast<unsigned char>(bytes_[kInPlace]);
  }
  std::string_view view() const {
    return onHeap() ? std::string_view(heapData(), heapSize()) : std::string_view(bytes_, size());
  }

 private:
  static constexpr unsigned char kOnHeap = 0x80;
  static constexpr std::size_t kSizeAt = sizeof(char*);
  static constexpr std::size_t kCapacityAt = kSizeAt + sizeof(std::uint32_t);

  bool onHeap() const { return static_cast<unsigned char>(bytes_[kInPlace]) == kOnHeap; }
  void setInPlace(std::size_t size) {
    bytes_[size] = '\0';
    bytes_[kInPlace] = static_cast<char>(kInPlace - size);
  }
  void setOnHeap(char* at, std::size_t size) {
    std::memcpy(bytes_, &at, sizeof at);
    setHeapSize(size);
    const auto capacity = static_cast<std::uint16_t>(size);
    std::memcpy(bytes_ + kCapacityAt, &capacity, sizeof capacity);
    bytes_[kInPlace] = static_cast<char>(kOnHeap);
  }
  void setHeapSize(std::size_t size) {
    const auto bytes = static_cast<std::uint32_t>(size);
    std::memcpy(bytes_ + kSizeAt, &bytes, sizeof bytes);
  }
  char* heapData() const {
    char* at = nullptr;
    std::memcpy(&at, bytes_, sizeof at);
    return at;
  }
  std::size_t heapSize() const {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes_ + kSizeAt, sizeof size);
    return size;
  }
  std::size_t heapCapacity() const {
    std::uint16_t capacity = 0;
    std::memcpy(&capacity, bytes_ + kCapacityAt, sizeof capacity);
    return capacity;
  }
  void release() {
    if (onHeap()) delete[] heapData();
  }

  alignas(8) char bytes_[kInPlace + 1] = {};
};

}  // namespace kerv
