#pragma once
// The platform's pictures: how a value is shown in a control, a report or a file, and how
// a typed text is read back.
//   @s<w>          text of width w (cut or blank-padded)
//   @n...          numbers (number_picture.h): "@n-14.2", "@n015.2", "@n(14.2)b", "@n17.4"
//   @d<n>[sep]     dates (date_picture.h): "@d6.", "@D10", "@d10-"
//   @t<n>[sep]     times (date_picture.h): "@t4."
//   @p<pattern>p   patterns (pattern_picture.h): '#' a digit, '<' a digit or blank, anything
//                  else literal
// The letter may be upper or lower case and the '@' may be left out ("D10").
#include <string>
#include <string_view>

namespace kerv {

// Formats a number (an amount, a date or a time: the picture says which).
std::string format(double value, std::string_view picture);
// Formats a text (@s and @p pictures; @n, @d and @t take the number at the start of the text;
// without a picture the text is returned as it is).
std::string format(std::string_view text, std::string_view picture);

// Reads back a text shown or typed under a picture: the value as a number (@n, @d, @t; the
// digits of a @p text; the number at the start of the text otherwise).
double deformat(std::string_view text, std::string_view picture);
// Reads back a text under @s or @p (the characters without the picture's literals); under
// @n, @d and @t the read value as a text.
std::string deformatText(std::string_view text, std::string_view picture);

}  // namespace kerv
