#pragma once
// Date pictures, written after "@d": [0]<n>[separator][b]
//   1 mm/dd/yy     2 mm/dd/yyyy   3 MMM dd,yyyy   4 Month dd, yyyy   5 dd/mm/yy
//   6 dd/mm/yyyy   7 dd MMM yy    8 dd MMM yyyy   9 yy/mm/dd        10 yyyy/mm/dd
//   11 yymmdd      12 yyyymmdd    13 mm/yy       14 mm/yyyy         15 yy/mm
//   16 yyyy/mm     17 as 6        18 as 8
// The separator replaces '/': '.' '-' '/' as written, '_' a blank, '`' a comma. Day and month
// always show two digits, so every picture but 4 has a fixed width; the leading '0' is taken
// and changes nothing. A date of 0 shows as blanks ('b' is taken too: blank is the rule).
// Month names are English, upper case in the short form.
//
// Time pictures, written after "@t": <n>[separator][b]
//   1 hh:mm  2 hhmm  3 hh:mmXM  4 hh:mm:ss  5 hhmmss  6 hh:mm:ssXM
// The separator replaces ':' as for dates. A time of 0 shows as blanks.
//
// Reading back is tolerant: the numbers are taken in the picture's order whatever separates
// them, without leading zeros or with a time part after a date (as an SQL date text
// "2026-01-05 00:00:00" under "@d10"); a run of digits without separators is split by the
// picture's widths; two-digit years fall in the hundred years that end twenty years ahead.
// A text that is not a valid date or time reads as 0.
#include <string>
#include <string_view>

#include "platform/types/date.h"

namespace kerv::pictures {

std::string formatDate(Date value, std::string_view picture);
Date readDate(std::string_view text, std::string_view picture);
std::string formatTime(Time value, std::string_view picture);
Time readTime(std::string_view text, std::string_view picture);
// The separator a picture's suffix character stands for, or '\0' when it stands for none.
char separatorOf(char suffix);

}  // namespace kerv::pictures
