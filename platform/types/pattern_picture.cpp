/*
 * Digits go into a pattern from its right end, and a text is read back through the same positions
 * when its literals match.
 */
#include "platform/types/pattern_picture.h"

#include <algorithm>

namespace kerv::pictures {
namespace {

bool isDigitPosition(char c) { return c == '#' || c == '<'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool followsPattern(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!isDigitPosition(pattern[i]) && text[i] != pattern[i]) return false;
  return true;
}

}  // namespace

std::string formatPattern(std::string_view digits, std::string_view pattern) {
  // With only zeros the search finds nothing and min() takes the whole length, so zero becomes no
  // digits at all: under "##" it shows as "00", under "<#" as " 0".
  digits = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  std::string out(pattern);
  std::size_t remaining = digits.size();
  for (std::size_t i = out.size(); i-- > 0;) {
    if (!isDigitPosition(out[i])) continue;
    if (remaining > 0) {
      out[i] = digits[--remaining];
    } else {
      out[i] = out[i] == '#' ? '0' : ' ';
    }
  }
  // Digits left over: 12345 under "<<<#" gives "####" rather than a cut number.
  if (remaining > 0) return std::string(pattern.size(), '#');
  return out;
}

std::string readPattern(std::string_view text, std::string_view pattern) {
  std::string out;
  if (followsPattern(text, pattern)) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (isDigitPosition(pattern[i]) && text[i] != ' ') out += text[i];
  } else {
    for (const char c : text)
      if (isDigit(c)) out += c;
  }
  return out;
}

}  // namespace kerv::pictures
