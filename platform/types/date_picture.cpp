/*
 * Shows and reads dates and times by way of layout strings. parse picks a layout and a separator
 * from the picture; for output, fill walks the layout and asks a lambda for the text of each
 * letter run. For reading, tokenize pulls the digit runs and words out of the text, and the order
 * of the numbers decides what they mean, not the characters between them. Blank or invalid text
 * reads as 0, and 0 shows as blanks, so the two directions agree on an empty field.
 */
#include "platform/types/date_picture.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace kerv::pictures {
namespace {

const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Layouts: D day, M month, Y year digits, N short month name, F full month name, X the
// AM/PM marker, H hours, I minutes, S seconds; '/' and ':' stand for the separator.
// Date pictures 1 to 18 (17 and 18 are the short and long forms of the platform's locale).
const char* const kDateLayouts[] = {
    "MM/DD/YY",  "MM/DD/YYYY",  "NNN DD,YYYY", "F DD, YYYY", "DD/MM/YY",   "DD/MM/YYYY",
    "DD NNN YY", "DD NNN YYYY", "YY/MM/DD",    "YYYY/MM/DD", "YYMMDD",     "YYYYMMDD",
    "MM/YY",     "MM/YYYY",     "YY/MM",       "YYYY/MM",    "DD/MM/YYYY", "DD NNN YYYY"};
const char* const kTimeLayouts[] = {"HH:II", "HHII", "HH:IIX", "HH:II:SS", "HHIISS", "HH:II:SSX"};

// An unknown picture number shows as the locale's short form (dates) or as hh:mm (times).
const char* dateLayout(int n) { return n >= 1 && n <= 18 ? kDateLayouts[n - 1] : kDateLayouts[5]; }
const char* timeLayout(int n) { return n >= 1 && n <= 6 ? kTimeLayouts[n - 1] : kTimeLayouts[0]; }

struct TemporalPicture {
  const char* layout;
  char separator;  // '\0': the layout's own
};

// "010-" gives n = 10 and the separator '-'. A suffix such as 'b' stands for no separator and
// keeps the layout's own; a picture without digits gives n = 0 and with it the fallback layout.
TemporalPicture parse(std::string_view picture, bool date) {
  std::size_t i = 0;
  if (i < picture.size() && picture[i] == '0') ++i;
  int n = 0;
  while (i < picture.size() && std::isdigit(static_cast<unsigned char>(picture[i])))
    n = n * 10 + (picture[i++] - '0');
  const char separator = i < picture.size() ? separatorOf(picture[i]) : '\0';
  return {date ? dateLayout(n) : timeLayout(n), separator};
}

struct Field {
  char kind;
  std::size_t width;
};

// Literals are dropped: "DD/MM/YYYY" gives D of 2, M of 2 and Y of 4. splitByWidths uses the
// widths, readDate the kinds.
std::vector<Field> fieldsOf(std::string_view layout) {
  std::vector<Field> fields;
  for (std::size_t i = 0; i < layout.size();) {
    const char c = layout[i];
    std::size_t run = 1;
    while (i + run < layout.size() && layout[i + run] == c) ++run;
    if (std::isupper(static_cast<unsigned char>(c))) fields.push_back({c, run});
    i += run;
  }
  return fields;
}

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Fills a layout: `part` gives the text of a letter run.
template <class Part>
std::string fill(std::string_view layout, char separator, Part part) {
  std::string out;
  for (std::size_t i = 0; i < layout.size();) {
    const char c = layout[i];
    std::size_t run = 1;
    while (i + run < layout.size() && layout[i + run] == c) ++run;
    if (std::isupper(static_cast<unsigned char>(c))) {
      out += part(c, run);
    } else if ((c == '/' || c == ':') && separator != '\0') {
      // Blanks and commas in a layout such as "NNN DD,YYYY" are not replaced; they fall to the
      // branch below.
      out += std::string(run, separator);
    } else {
      out += std::string(run, c);
    }
    i += run;
  }
  return out;
}

std::size_t shownWidth(std::string_view layout) {
  std::size_t width = 0;
  // A full month name counts as September, the longest, so "F DD, YYYY" gives 18.
  for (const char c : layout) width += c == 'F' ? 9 : c == 'X' ? 2 : 1;
  return width;
}

struct Tokens {
  std::vector<std::string> numbers;
  std::vector<std::string> words;
};

// Numbers and words go to separate lists, each in the order of the text: "05JAN2026" gives 05 and
// 2026 beside JAN.
Tokens tokenize(std::string_view text) {
  Tokens t;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t j = i;
    if (std::isdigit(c)) {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      t.numbers.emplace_back(text.substr(i, j - i));
    } else if (std::isalpha(c)) {
      while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
      t.words.emplace_back(text.substr(i, j - i));
    } else {
      ++j;
    }
    i = j;
  }
  return t;
}

// A single run of digits typed without separators, split by the fields' widths (a four-digit
// year may be typed with two).
std::vector<std::string> splitByWidths(const std::string& digits,
                                       const std::vector<Field>& fields) {
  std::size_t total = 0;
  bool longYear = false;
  for (const Field& f : fields) {
    total += f.width;
    longYear = longYear || (f.kind == 'Y' && f.width == 4);
  }
  // "260105" under YYYYMMDD has 6 digits against a total of 8, so the year takes 2 and the parts
  // are 26, 01 and 05.
  const bool shortYear = longYear && digits.size() + 2 == total;
  // A run of another length stays whole; readDate then finds fewer numbers than fields and gives
  // 0.
  if (digits.size() != total && !shortYear) return {digits};
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (const Field& f : fields) {
    const std::size_t w = (shortYear && f.kind == 'Y' && f.width == 4) ? 2 : f.width;
    parts.push_back(digits.substr(at, w));
    at += w;
  }
  return parts;
}

std::vector<std::string> numbersFor(const Tokens& tokens, const std::vector<Field>& fields) {
  if (tokens.numbers.size() == 1 && fields.size() > 1)
    return splitByWidths(tokens.numbers.front(), fields);
  return tokens.numbers;
}

int windowedYear(const std::string& digits) {
  const int value = std::stoi(digits);
  if (digits.size() > 2) return value;
  const int now = year(today());
  // The window runs from 79 years back to 20 ahead. If now is 2026, 46 gives 2046 but 47 gives
  // 1947. Late in a century the last step applies: in 2085, 05 first gives 2005 and then 2105.
  int y = now / 100 * 100 + value;
  if (y > now + 20) y -= 100;
  if (y <= now - 80) y += 100;
  return y;
}

int monthByName(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    // The comparison below reads three letters of the word, so a shorter one has to be passed
    // over.
    if (w.size() < 3) continue;
    for (int m = 0; m < 12; ++m) {
      bool same = true;
      for (std::size_t i = 0; i < 3; ++i)
        same = same && std::tolower(static_cast<unsigned char>(w[i])) ==
                           std::tolower(static_cast<unsigned char>(kMonthNames[m][i]));
      if (same) return m + 1;
    }
  }
  return 0;
}

std::string upperName(int month) {
  std::string s(kMonthNames[month - 1], 3);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool blankText(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string formatDate(Date value, std::string_view picture) {
  const TemporalPicture p = parse(picture, true);
  if (value <= 0) return std::string(shownWidth(p.layout), ' ');
  const int d = day(value);
  const int m = month(value);
  const int y = year(value);
  return fill(p.layout, p.separator, [&](char kind, std::size_t run) -> std::string {
    switch (kind) {
      case 'D':
        return twoDigits(d);
      case 'M':
        return twoDigits(m);
      case 'N':
        return upperName(m);
      case 'F':
        return kMonthNames[m - 1];
      default: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d", y);
        // A two-digit year drops the first two digits: 2026 shows as 26.
        return std::string(buf).substr(run == 2 ? 2 : 0);
      }
    }
  });
}

Date readDate(std::string_view text, std::string_view picture) {
  if (blankText(text)) return 0;
  const TemporalPicture p = parse(picture, true);
  std::vector<Field> numeric;
  bool named = false;
  for (const Field& f : fieldsOf(p.layout)) {
    if (f.kind == 'N' || f.kind == 'F') {
      named = true;
    } else {
      numeric.push_back(f);
    }
  }
  const Tokens tokens = tokenize(text);
  const std::vector<std::string> numbers = numbersFor(tokens, numeric);
  if (numbers.size() < numeric.size()) return 0;
  // Pictures without a day, such as MM/YYYY, read as the first of the month.
  int d = 1;
  int m = named ? monthByName(tokens.words) : 0;
  int y = 0;
  for (std::size_t i = 0; i < numeric.size(); ++i) {
    const std::string& n = numbers[i];
    // std::stoi throws when a number does not fit an int; nine digits still fit.
    if (n.size() > 9) return 0;
    switch (numeric[i].kind) {
      case 'D':
        d = std::stoi(n);
        break;
      case 'M':
        m = std::stoi(n);
        break;
      default:
        y = windowedYear(n);
        break;
    }
  }
  // Checked before makeDate, which would roll 31 April over to 1 May instead of refusing it. An
  // unknown month name arrives here as m = 0.
  if (m < 1 || m > 12 || d < 1 || d > daysInMonth(m, y)) return 0;
  return makeDate(m, d, y);
}

std::string formatTime(Time value, std::string_view picture) {
  const TemporalPicture p = parse(picture, false);
  if (value <= 0) return std::string(shownWidth(p.layout), ' ');
  const int h = hours(value);
  return fill(p.layout, p.separator, [&](char kind, std::size_t) -> std::string {
    switch (kind) {
      case 'H':
        // With an AM/PM marker in the layout the hours run from 1 to 12: 0 shows as 12 and 13 as
        // 1.
        return twoDigits(std::string_view(p.layout).find('X') == std::string_view::npos
                             ? h
                             : (h % 12 == 0 ? 12 : h % 12));
      case 'I':
        return twoDigits(minutes(value));
      case 'S':
        return twoDigits(seconds(value));
      default:
        return h % 24 < 12 ? "AM" : "PM";
    }
  });
}

// The picture is not used: every time layout has hours, minutes and seconds in that same order.
Time readTime(std::string_view text, std::string_view) {
  if (blankText(text)) return 0;
  const Tokens tokens = tokenize(text);
  std::vector<std::string> numbers = tokens.numbers;
  if (numbers.size() == 1 && numbers.front().size() > 2) {
    const std::string digits = numbers.front();
    numbers.clear();
    // An odd count of digits gives the first part one digit: "930" splits into 9 and 30, "93015"
    // into 9, 30 and 15. The step adds the old w before it sets w to 2.
    for (std::size_t at = 0, w = 2 - digits.size() % 2; at < digits.size(); at += w, w = 2)
      numbers.push_back(digits.substr(at, w));
  }
  if (numbers.empty() || numbers.size() > 3) return 0;
  // Parts that are not written stay 0, so "9" reads as nine o'clock.
  int parts[3] = {0, 0, 0};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i].size() > 2) return 0;
    parts[i] = std::stoi(numbers[i]);
  }
  int h = parts[0];
  for (const std::string& w : tokens.words) {
    const char marker = static_cast<char>(std::toupper(static_cast<unsigned char>(w.front())));
    // 9 PM becomes 21 and 12 PM stays 12, while 12 AM becomes 0. Only the first letter of a word
    // counts, so "p.m." works as well.
    if (marker == 'P' && h < 12) h += 12;
    if (marker == 'A' && h == 12) h = 0;
  }
  if (h > 23 || parts[1] > 59 || parts[2] > 59) return 0;
  return makeTime(h, parts[1], parts[2]);
}

char separatorOf(char suffix) {
  switch (suffix) {
    case '.':
    case '-':
    case '/':
    case ':':
      return suffix;
    case '_':
      return ' ';
    case '`':
      return ',';
    default:
      return '\0';
  }
}

}  // namespace kerv::pictures
