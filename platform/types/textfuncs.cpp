/*
 * Justifying functions strip blanks from the side they work on and share one routine that cuts and
 * pads by UTF-8 characters, while searching, slicing and repeating work on bytes. Reading a number
 * collects its longest plain prefix for parseNumber, and showing one rounds through fixedText and
 * trims the result, so neither depends on the process locale.
 */
#include "platform/types/textfuncs.h"

#include <algorithm>
#include <cmath>

#include "platform/types/number_text.h"

namespace kerv {
namespace {

constexpr unsigned char kUtf8Latin1Lead = 0xC3;
// In UTF-8 the Latin-1 letters U+00C0..U+00DE and U+00E0..U+00FE follow the lead byte 0xC3
// as 0x80..0x9E and 0xA0..0xBE; upper and lower case differ by 0x20 (0x97 and 0xB7 are the
// multiplication and division signs).
std::string changeCase(std::string_view s, bool toUpper) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      if (toUpper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 0x20);
      if (!toUpper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 0x20);
    } else if (c == kUtf8Latin1Lead && i + 1 < out.size()) {
      // Only the second byte changes, so the text keeps its length: 0xC3 0xA9 becomes 0xC3 0x89 in
      // upper case. 0x9F and 0xBF lie outside both ranges because their letters have no partner
      // 0x20 away.
      const unsigned char n = static_cast<unsigned char>(out[i + 1]);
      if (toUpper && n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);
      if (!toUpper && n >= 0x80 && n <= 0x9E && n != 0x97) out[i + 1] = static_cast<char>(n + 0x20);
      // Steps over the second byte, which has been dealt with.
      ++i;
    }
  }
  return out;
}

std::string_view dropLeadingBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// The body in a field of `width` characters, after `leftPad` blanks where it leaves room.
std::string placeIn(std::string_view body, std::size_t width, std::size_t leftPad) {
  // Cutting first guarantees chars <= width, so the unsigned subtractions below cannot wrap.
  body = utf8Prefix(body, width);
  const std::size_t chars = utf8Length(body);
  leftPad = std::min(leftPad, width - chars);
  std::string out(leftPad, ' ');
  out += body;
  out.append(width - chars - leftPad, ' ');
  return out;
}

}  // namespace

std::string upper(std::string_view s) { return changeCase(s, true); }
std::string lower(std::string_view s) { return changeCase(s, false); }

std::string left(std::string_view s) { return left(s, utf8Length(s)); }
std::string left(std::string_view s, std::size_t width) {
  return placeIn(dropLeadingBlanks(s), width, 0);
}

std::string right(std::string_view s) { return right(s, utf8Length(s)); }
std::string right(std::string_view s, std::size_t width) {
  const std::string_view body = clipView(s);
  const std::size_t chars = utf8Length(body);
  // The comparison guards the unsigned subtraction: a body as wide as the field or wider gets no
  // padding.
  return placeIn(body, width, width > chars ? width - chars : 0);
}

std::string center(std::string_view s) { return center(s, utf8Length(s)); }
std::string center(std::string_view s, std::size_t width) {
  const std::string_view body = clipView(dropLeadingBlanks(s));
  const std::size_t chars = utf8Length(body);
  // An odd blank goes to the right: "abc" in 6 gets one blank before it and two after.
  return placeIn(body, width, width > chars ? (width - chars) / 2 : 0);
}

std::string sub(std::string_view s, long start, long length) {
  const long size = static_cast<long>(s.size());
  // Makes a negative start 1-based: with 6 bytes, -2 becomes 5, so a length of 2 gives the last
  // two.
  if (start < 0) start += size + 1;
  long first = start;
  long last = start + length - 1;
  // The end was computed before this clamp, so positions before the first use up length: start 0
  // with length 3 gives positions 1 and 2.
  first = std::max(first, 1L);
  last = std::min(last, size);
  if (length <= 0 || first > last) return {};
  return std::string(
      s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

std::size_t instring(std::string_view needle, std::string_view haystack, std::size_t step,
                     std::size_t start) {
  if (needle.empty() || step == 0 || start == 0) return 0;
  // The bound keeps the whole needle inside the haystack. Looking for "cd" in "abcdef" with step 2
  // tries positions 1 and 3 and returns (3 - 1) / 2 + 1 = 2.
  for (std::size_t pos = start; pos + needle.size() <= haystack.size() + 1; pos += step) {
    if (haystack.compare(pos - 1, needle.size(), needle) == 0) return (pos - 1) / step + 1;
  }
  return 0;
}

std::string all(std::string_view s, std::size_t length) {
  std::string out;
  // An empty text would never fill the length, and the loop below would not end.
  if (s.empty()) return out;
  out.reserve(length);
  while (out.size() < length) out.append(s.substr(0, length - out.size()));
  return out;
}

bool digitsOnly(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool numeric(std::string_view s) {
  s = clipView(dropLeadingBlanks(s));
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A sign or a point alone is not a number; ".5" and "5." are.
  return digit;
}

// Stops at the first character that cannot continue a plain number: "12.5.3" gives 12.5, and "1e5"
// gives 1 because exponents are not taken.
double val(std::string_view s) {
  s = dropLeadingBlanks(s);
  std::string number;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) number += s[i++];
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  // With no digits collected, such as for "-" or an empty text, parseNumber gives nothing and the
  // result is 0.
  return parseNumber(number).value_or(0);
}

std::string toText(double value) {
  if (!std::isfinite(value)) return "0";
  // Fifteen significant digits: what a double holds exactly, so 0.1 + 0.2 shows as 0.3.
  const double magnitude = std::fabs(value);
  // log10 counts the digits before the point: 1234.5 has 4, which leaves 11 decimals. Values below
  // 1 count as one digit, and log10 is never asked for zero.
  const int intDigits =
      magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
  const int decimals = std::clamp(15 - intDigits, 0, 15);
  std::string out = fixedText(value, decimals);
  // Zeros are trimmed only behind a point; otherwise a large whole number would lose its own.
  // "10.00" becomes "10." and then "10".
  if (out.find('.') != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  // A tiny negative value rounds to zero but keeps its sign until here.
  if (out == "-0") out = "0";
  return out;
}

}  // namespace kerv
