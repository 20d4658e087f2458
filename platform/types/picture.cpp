/*
 * Each call splits its picture into a kind and the rest, then hands value and rest to the number,
 * date, time or pattern routines. An unknown or absent kind falls back to plain text or to the
 * number at the text's start. Texts shown under number, date and time pictures pass through a
 * double first, while those under a pattern stay digits.
 */
#include "platform/types/picture.h"

#include <cctype>
#include <cmath>

#include "platform/types/date_picture.h"
#include "platform/types/number_picture.h"
#include "platform/types/number_text.h"
#include "platform/types/pattern_picture.h"
#include "platform/types/textfuncs.h"

namespace kerv {
namespace {

// A picture split into its kind ('n', 'd', 't', 's', 'p', or '\0' for none) and what follows
// the kind's letter; the '@' is optional ("D10" and "@D10" are the same picture).
struct Picture {
  char kind = '\0';
  std::string_view rest;
};

Picture parsePicture(std::string_view picture) {
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  if (picture.empty()) return {};
  const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(picture.front())));
  std::string_view rest = picture.substr(1);
  // The closing letter goes here, so the pattern routines see only the pattern; one given without
  // it is kept whole unless its own last character is a p.
  if (kind == 'p' && !rest.empty() && (rest.back() == 'p' || rest.back() == 'P'))
    rest.remove_suffix(1);
  return {kind, rest};
}

// The width counts characters: "ab" under "s5" gets three blanks. Without digits in the picture
// the text comes back uncut, and anything after the digits is ignored.
std::string fitted(std::string_view text, std::string_view rest) {
  std::size_t width = 0;
  std::size_t i = 0;
  for (; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i)
    width = width * 10 + static_cast<std::size_t>(rest[i] - '0');
  if (i == 0) return std::string(text);
  const std::string_view kept = utf8Prefix(text, width);
  return std::string(kept) + std::string(width - utf8Length(kept), ' ');
}

// The sign is dropped, so -12.6 gives "13"; fabs also keeps -0.4 from becoming "-0".
std::string digitsOf(double value) { return fixedText(std::fabs(std::round(value)), 0); }

std::string digitsOf(std::string_view text) {
  std::string digits;
  for (const char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

std::int32_t dayOrTime(double value) {
  // Written as a negation so that NaN fails it too. The upper bound is the largest std::int32_t,
  // which keeps the cast below in range.
  if (!(value >= 0 && value <= 2147483647.0)) return 0;
  return static_cast<std::int32_t>(std::llround(value));
}

}  // namespace

std::string format(double value, std::string_view picture) {
  const Picture p = parsePicture(picture);
  switch (p.kind) {
    case 'n':
      return pictures::formatNumber(value, p.rest);
    case 'd':
      return pictures::formatDate(dayOrTime(value), p.rest);
    case 't':
      return pictures::formatTime(dayOrTime(value), p.rest);
    case 'p':
      return pictures::formatPattern(digitsOf(value), p.rest);
    case 's':
      return fitted(toText(value), p.rest);
    default:
      return toText(value);
  }
}

std::string format(std::string_view text, std::string_view picture) {
  const Picture p = parsePicture(picture);
  switch (p.kind) {
    case 'n':
    case 'd':
    case 't':
      return format(val(text), picture);
    case 'p':
      // No double in between, so a digit string longer than a double's precision is shown exactly.
      return pictures::formatPattern(digitsOf(text), p.rest);
    case 's':
      return fitted(text, p.rest);
    default:
      return std::string(text);
  }
}

double deformat(std::string_view text, std::string_view picture) {
  const Picture p = parsePicture(picture);
  switch (p.kind) {
    case 'n':
      return pictures::readNumber(text, p.rest);
    case 'd':
      return pictures::readDate(text, p.rest);
    case 't':
      return pictures::readTime(text, p.rest);
    case 'p':
      // As a number the digits lose their leading zeros; deformatText keeps them.
      return val(pictures::readPattern(text, p.rest));
    default:
      return val(text);
  }
}

std::string deformatText(std::string_view text, std::string_view picture) {
  const Picture p = parsePicture(picture);
  switch (p.kind) {
    case 'p':
      return pictures::readPattern(text, p.rest);
    case 'n':
    case 'd':
    case 't':
      return toText(deformat(text, picture));
    default:
      return std::string(text);
  }
}

}  // namespace kerv
