/*
 * Converts between numbers and text with std::to_chars and std::from_chars, so the result does not
 * depend on the locale. Both parsers trim through withoutBlanks and refuse text that is not a
 * number to its very end. Both writers show a value that is not finite as zero.
 */
#include "platform/types/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kerv {
namespace {

// Enough for every double in fixed notation: 309 integer digits or 324 decimals, a sign and
// a point, and up to 100 decimals more.
constexpr std::size_t kFixedBuffer = 512;

std::string_view withoutBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // std::from_chars takes no plus sign. The one in "+-5" is left, so that the text is refused
  // instead of reading as -5.
  if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
  return s;
}

}  // namespace

std::string exactText(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[kFixedBuffer];
  // Without a precision this writes the shortest digits that read back as the same double: 0.1
  // gives "0.1".
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string fixedText(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buf[kFixedBuffer];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                               std::clamp(decimals, 0, 100));
  return std::string(buf, r.ptr);
}

std::optional<double> parseNumber(std::string_view text) {
  text = withoutBlanks(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also accepts "inf" and "nan", hence the last test.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  text = withoutBlanks(text);
  std::int64_t value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

}  // namespace kerv
