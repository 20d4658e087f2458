#pragma once
// Number pictures, written after "@n":
//   [~cur~][-|(][0|_|*][width][grouping][.d|`d|vd][-|)][~cur~][b]
// - '-' before the width: leading minus (a negative shows a leading '-' in any case);
//   '(' : negatives in parentheses, closed by an optional ')' after the decimals;
//   '-' after the decimals: trailing minus.
// - fill: '0' leading zeros (and no grouping unless a grouping character is written),
//   '_' leading blanks (as when omitted), '*' leading asterisks.
// - grouping after the width: ',' by default, '.' groups with periods (the decimal separator
//   then is a comma), '_' no grouping.
// - decimals: '.d' with a period, '`d' with a comma, 'vd' implied (no separator shown).
// - 'b' at the end: blank when the shown value is zero; ~text~ a currency sign.
// A value that fits the width only without its group separators is shown without them; one
// that does not fit at all shows as '#' over the whole width.
#include <string>
#include <string_view>

namespace kerv::pictures {

std::string formatNumber(double value, std::string_view picture);
double readNumber(std::string_view text, std::string_view picture);

}  // namespace kerv::pictures
