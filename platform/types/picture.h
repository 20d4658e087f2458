#pragma once
// The platform's pictures: how a value is shown in a control, a report or a file, and how
// a typed text is read back.
//   @s<w>          text of width w
//   @n[-][0][w][.d][b]  numbers: sign, leading zeros, width, decimals, blank when zero,
//                  thousands grouping with ',' (default) or with '.' when written "@n_..." as
//                  the platform allows
//   @d<n>[sep]     dates (e.g. "@d6.", "@D10", "@d10-")
//   @t<n>          times
//   @p<pattern>p   patterns: '#' a digit, '<' a digit or blank, anything else literal
#include <string>
#include <string_view>

namespace kerv {

// Formats a number (an amount, a date or a time: the picture says which).
std::string format(double value, std::string_view picture);
// Formats a text (@s and @p pictures; other pictures take the text as a number).
std::string format(std::string_view text, std::string_view picture);

// Reads back a text shown or typed under a picture: the value as a number (@n, @d, @t).
double deformat(std::string_view text, std::string_view picture);
// Reads back a text under @s or @p (the characters without the picture's literals).
std::string deformatText(std::string_view text, std::string_view picture);

}  // namespace kerv
