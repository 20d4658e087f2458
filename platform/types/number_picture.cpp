/*
 * Shows a number through a picture and reads shown text back. Both directions start with parse,
 * which walks the picture once from left to right with PictureReader, so the order of its steps is
 * the grammar. formatNumber then works on a whole number of units of the last decimal, cuts its
 * digits into integer and fraction, and puts sign, currency and fill around them within the width.
 * readNumber drops the currency texts, keeps digits, sign and decimal point, and hands the number
 * to parseNumber.
 */
#include "platform/types/number_picture.h"

#include <cctype>
#include <cfloat>
#include <cmath>

#include "platform/types/number_text.h"

namespace kerv::pictures {
namespace {

enum class Negative { LeadingMinus, Parentheses, TrailingMinus };

struct NumberPicture {
  std::string currencyBefore;
  std::string currencyAfter;
  Negative negative = Negative::LeadingMinus;
  char fill = ' ';
  std::size_t width = 0;
  char grouping = ',';  // '\0' for none
  char decimalPoint = '.';
  bool impliedDecimals = false;
  int decimals = 0;
  bool blankWhenZero = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class PictureReader {
 public:
  explicit PictureReader(std::string_view s) : s_(s) {}
  // Past the end this gives '\0', so parse can look ahead without checking the length.
  char peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  std::string currency() {
    if (peek() != '~') return {};
    const std::size_t close = s_.find('~', i_ + 1);
    if (close == std::string_view::npos) return {};
    std::string text(s_.substr(i_ + 1, close - i_ - 1));
    i_ = close + 1;
    return text;
  }
  int number() {
    int n = 0;
    while (isDigit(peek())) n = n * 10 + (s_[i_++] - '0');
    return n;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

NumberPicture parse(std::string_view picture) {
  NumberPicture p;
  PictureReader r(picture);
  p.currencyBefore = r.currency();
  if (r.take('(')) {
    p.negative = Negative::Parentheses;
  } else {
    r.take('-');
  }
  bool groupingWritten = false;
  if (r.take('0')) {
    p.fill = '0';
  } else if (r.take('*')) {
    p.fill = '*';
  } else {
    r.take('_');
  }
  p.width = static_cast<std::size_t>(r.number());
  if (r.peek() == '_') {
    r.take('_');
    p.grouping = '\0';
    groupingWritten = true;
  } else if (r.peek() == '.' && !isDigit(r.peek(1))) {
    // A period with a digit after it starts the decimals instead: "10.2" keeps the comma for
    // grouping, while "10.`2" groups with periods and shows 1234.5 as 1.234,50 after two blanks.
    r.take('.');
    p.grouping = '.';
    p.decimalPoint = ',';
    groupingWritten = true;
  }
  if (p.fill == '0' && !groupingWritten) p.grouping = '\0';
  const char separator = r.peek();
  if ((separator == '.' || separator == '`' || separator == 'v' || separator == 'V') &&
      isDigit(r.peek(1))) {
    r.take(separator);
    if (separator == '`') p.decimalPoint = ',';
    if (separator == '.') p.decimalPoint = '.';
    p.impliedDecimals = separator == 'v' || separator == 'V';
    p.decimals = r.number();
  }
  if (r.take(')')) {
    p.negative = Negative::Parentheses;
  } else if (p.negative != Negative::Parentheses && r.take('-')) {
    p.negative = Negative::TrailingMinus;
  }
  p.currencyAfter = r.currency();
  p.blankWhenZero = r.take('b') || r.take('B');
  return p;
}

// The value in units of its last decimal, rounded half away from zero; the nudge of a few
// units in the last place keeps amounts such as 2.675 (stored a hair below) rounding up. From
// 2^48 on those few units are a quarter of a unit or more and would change what a whole number
// of units shows: such a value is rounded as it is.
double scaledRounded(double value, int decimals) {
  const double scaled = value * std::pow(10.0, decimals);
  if (std::fabs(scaled) >= 0x1p48) return std::round(scaled);
  // 1.005 with 2 decimals scales to about 100.49999999999999; the nudge of about 9e-14 lifts it
  // past 100.5, so it rounds to 101. copysign pushes negative values away from zero in the same
  // way.
  return std::round(scaled + std::copysign(std::fabs(scaled) * 4 * DBL_EPSILON, scaled));
}

std::string grouped(const std::string& digits, char grouping) {
  if (grouping == '\0') return digits;
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Counted from the right: "1234567" gets separators at i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out += grouping;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string formatNumber(double value, std::string_view picture) {
  const NumberPicture p = parse(picture);
  if (!std::isfinite(value)) value = 0;
  const double units = scaledRounded(value, p.decimals);
  // A finite value can still overflow when it is scaled.
  if (!std::isfinite(units)) return std::string(p.width, '#');
  if (p.blankWhenZero && units == 0) return std::string(p.width, ' ');
  // Taken from the rounded units, so -0.001 with 2 decimals shows no minus sign.
  const bool negative = units < 0;

  std::string digits = fixedText(std::fabs(units), 0);
  const std::size_t decimals = static_cast<std::size_t>(p.decimals);
  // Leaves at least one integer digit: 0.05 with 2 decimals has the units "5", padded to "005" and
  // cut into "0" and "05".
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  const std::string integerDigits = digits.substr(0, digits.size() - decimals);
  std::string fraction = digits.substr(digits.size() - decimals);
  if (decimals > 0 && !p.impliedDecimals) fraction.insert(0, 1, p.decimalPoint);

  std::string before = p.currencyBefore;
  std::string after = p.currencyAfter;
  switch (p.negative) {
    case Negative::LeadingMinus:
      if (negative) before.insert(0, "-");
      break;
    case Negative::Parentheses:
      before.insert(0, negative ? "(" : "");
      // The blank holds the place of the closing mark, so that positive and negative amounts line
      // up.
      after += negative ? ")" : " ";
      break;
    case Negative::TrailingMinus:
      after += negative ? "-" : " ";
      break;
  }
  // A number that fits only without its group separators is shown without them
  // ("@n4" shows the year 2026 as "2026").
  std::string integer = grouped(integerDigits, p.grouping);
  const std::size_t frame = before.size() + fraction.size() + after.size();
  if (p.width > 0 && frame + integer.size() > p.width) integer = integerDigits;
  const std::size_t used = frame + integer.size();
  if (p.width == 0) return before + integer + fraction + after;
  if (used > p.width) return std::string(p.width, '#');
  // Zeros go between the sign or currency and the digits, other fills before both: -12 in a width
  // of 6 shows as -00012 or ***-12.
  if (p.fill == '0') return before + std::string(p.width - used, '0') + integer + fraction + after;
  return std::string(p.width - used, p.fill) + before + integer + fraction + after;
}

double readNumber(std::string_view text, std::string_view picture) {
  const NumberPicture p = parse(picture);
  std::string shown(text);
  // Removed before the scan below, as a currency text may itself hold digits, a minus or a period.
  for (const std::string& currency : {p.currencyBefore, p.currencyAfter}) {
    // An empty text is found at 0 every time and erasing it changes nothing, so the loop below
    // would not end.
    if (currency.empty()) continue;
    for (std::size_t at = shown.find(currency); at != std::string::npos; at = shown.find(currency))
      shown.erase(at, currency.size());
  }
  // Decimals marked with the grouping character itself ("@n12`2" shows "1,234,50"): the last
  // such character marks them.
  const std::size_t lastMark = p.decimalPoint == p.grouping && p.decimals > 0 && !p.impliedDecimals
                                   ? shown.rfind(p.decimalPoint)
                                   : std::string::npos;
  bool negative = false;
  bool point = false;
  std::string number;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    if (isDigit(c)) {
      number += c;
    } else if (c == '-' || c == '(') {
      negative = true;
    } else if (c == p.decimalPoint && (c != p.grouping || i == lastMark) && !point) {
      point = true;
      number += '.';
    }
  }
  // Text without digits or a decimal point, such as a field full of '#', reads as 0.
  if (number.empty()) return 0;
  // A lone point, or a number too large for a double, does not parse and gives 0 too.
  double value = parseNumber(number).value_or(0);
  // Under "6v2" the digits 1234 mean 12.34; a text with a written point already has its scale.
  if (p.impliedDecimals && !point) value /= std::pow(10.0, p.decimals);
  return negative ? -value : value;
}

}  // namespace kerv::pictures
