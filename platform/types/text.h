#pragma once
// Fixed-width texts of the suite's records, globals and queues, in UTF-8.
//   Text<N>  : exactly N characters, blank-padded (a STRING(N)).
//   CText<N> : at most N-1 characters (a CSTRING(N)).
// Widths count characters, not bytes: the suite's files held one byte per character, so a
// name of 60 characters with accents fits a text of 60 whole. Assigning keeps the first
// characters that fit and never cuts one in two; comparing ignores trailing blanks; clip()
// drops them.
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/types/compact_string.h"

namespace kerv {

// The longest UTF-8 sequence: a text of N characters holds at most this many bytes each.
inline constexpr std::size_t kMaxCharBytes = 4;

// The bytes of the character that starts at `at`: its lead byte and the continuation bytes
// that follow it (a stray byte counts as one character of its own).
inline std::size_t utf8CharBytes(std::string_view s, std::size_t at) {
  std::size_t n = 1;
  while (at + n < s.size() && n < kMaxCharBytes &&
         (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80)
    ++n;
  return n;
}

// The characters of a UTF-8 text.
inline std::size_t utf8Length(std::string_view s) {
  std::size_t chars = 0;
  for (std::size_t at = 0; at < s.size(); at += utf8CharBytes(s, at)) ++chars;
  return chars;
}

// The text's first `chars` characters, whole.
inline std::string_view utf8Prefix(std::string_view s, std::size_t chars) {
  std::size_t at = 0;
  for (; at < s.size() && chars > 0; --chars) at += utf8CharBytes(s, at);
  return s.substr(0, at);
}

inline std::string_view clipView(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return s.substr(0, n);
}

inline std::string clip(std::string_view s) { return std::string(clipView(s)); }

// Equality and ordering of texts as the platform compares them: trailing blanks ignored.
inline bool textEqual(std::string_view a, std::string_view b) { return clipView(a) == clipView(b); }
inline std::strong_ordering textCompare(std::string_view a, std::string_view b) {
  int c = clipView(a).compare(clipView(b));
  return c < 0 ? std::strong_ordering::less
               : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

template <std::size_t N>
class Text;
template <std::size_t N>
class CText;

template <class T>
inline constexpr bool isFixedText = false;
template <std::size_t N>
inline constexpr bool isFixedText<Text<N>> = true;
template <std::size_t N>
inline constexpr bool isFixedText<CText<N>> = true;

template <std::size_t N>
class Text {
  static_assert(N > 0);
  static_assert(N * kMaxCharBytes <= 0xFFFF, "a Text's bytes are counted in 16 bits");

 public:
  static constexpr std::size_t capacity = N;
  Text() { clear(); }
  Text(std::string_view s) { assign(s); }
  Text(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }
  Text(const std::string& s) { assign(s); }
  template <class T>
  requires isFixedText<T> Text(const T& o) { assign(o.view()); }

  Text& operator=(std::string_view s) { return assign(s); }
  Text& operator=(const char* s) { return assign(s ? std::string_view(s) : std::string_view()); }
  Text& operator=(const std::string& s) { return assign(s); }
  template <class T>
  requires isFixedText<T> Text& operator=(const T& o) { return assign(o.view()); }

  Text& assign(std::string_view s) {
    const std::string_view kept = utf8Prefix(s, N);
    std::copy(kept.begin(), kept.end(), buf_.begin());
    size_ = static_cast<decltype(size_)>(kept.size() + (N - utf8Length(kept)));
    std::fill(buf_.begin() + static_cast<std::ptrdiff_t>(kept.size()),
              buf_.begin() + static_cast<std::ptrdiff_t>(size_), ' ');
    return *this;
  }
  void clear() { assign({}); }

  std::string_view view() const { return {buf_.data(), size_}; }  // all N characters
  std::string str() const { return std::string(view()); }
  std::string clip() const { return std::string(clipView(view())); }
  bool blank() const { return clipView(view()).empty(); }
  operator std::string() const { return str(); }
  operator std::string_view() const { return view(); }

  // Bytes of the view (positions of an ASCII text are its characters).
  char& operator[](std::size_t i) { return buf_[i]; }
  char operator[](std::size_t i) const { return buf_[i]; }

 private:
  std::array<char, N * kMaxCharBytes> buf_;
  // Bytes of the N characters, in the narrowest type that counts them.
  std::conditional_t<(N * kMaxCharBytes <= 0xFF), std::uint8_t, std::uint16_t> size_ = 0;
};

template <std::size_t N>
class CText {
  static_assert(N > 1);
  static_assert((N - 1) * kMaxCharBytes <= 0xFFFF, "a CText's bytes have a 16-bit capacity");

 public:
  static constexpr std::size_t capacity = N - 1;
  CText() = default;
  CText(std::string_view s) { assign(s); }
  CText(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }
  CText(const std::string& s) { assign(s); }
  template <class T>
  requires isFixedText<T> CText(const T& o) { assign(o.view()); }

  CText& operator=(std::string_view s) { return assign(s); }
  CText& operator=(const char* s) { return assign(s ? std::string_view(s) : std::string_view()); }
  CText& operator=(const std::string& s) { return assign(s); }
  template <class T>
  requires isFixedText<T> CText& operator=(const T& o) { return assign(o.view()); }

  CText& assign(std::string_view s) {
    // A CSTRING ends at its first zero byte.
    s = s.substr(0, std::min(s.find('\0'), s.size()));
    // No more bytes than characters it holds: nothing to cut.
    s_.assign(s.size() <= N - 1 ? s : utf8Prefix(s, N - 1));
    return *this;
  }
  void clear() { s_.assign({}); }

  std::string_view view() const { return s_.view(); }
  std::string str() const { return std::string(s_.view()); }
  const char* c_str() const { return s_.data(); }
  std::string clip() const { return std::string(clipView(s_.view())); }
  bool blank() const { return clipView(s_.view()).empty(); }
  std::size_t size() const { return s_.size(); }  // bytes
  operator std::string() const { return str(); }
  operator std::string_view() const { return s_.view(); }

  char operator[](std::size_t i) const { return i < s_.size() ? s_.data()[i] : '\0'; }

 private:
  CompactString s_;
};

namespace text_detail {
inline std::string_view asView(std::string_view s) { return s; }
inline std::string_view asView(const char* s) {
  return s ? std::string_view(s) : std::string_view();
}
template <class T>
concept TextOperand = requires(const T& t) {
  asView(t);
};
}  // namespace text_detail

// Comparisons of a fixed text with another text of any kind: trailing blanks ignored.
template <class A, class B>
requires(isFixedText<A> || isFixedText<B>) &&
    text_detail::TextOperand<A>&& text_detail::TextOperand<B> bool operator==(const A& a,
                                                                              const B& b) {
  return textEqual(text_detail::asView(a), text_detail::asView(b));
}
template <class A, class B>
requires(isFixedText<A> || isFixedText<B>) &&
    text_detail::TextOperand<A>&& text_detail::TextOperand<B> std::strong_ordering operator<=>(
        const A& a, const B& b) {
  return textCompare(text_detail::asView(a), text_detail::asView(b));
}

}  // namespace kerv
