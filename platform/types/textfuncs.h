#pragma once
// The text functions procedures use, with the platform's semantics. Positions are 1-based.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/types/text.h"

namespace kerv {

// Upper and lower case of ASCII letters and of the accented Latin-1 letters written in UTF-8.
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Justification in a field of `width` characters (the text's own length when omitted):
// left drops leading blanks, right trailing blanks, center both; the rest is blank padding,
// and a text longer than the field keeps its first `width` characters.
std::string left(std::string_view s);
std::string left(std::string_view s, std::size_t width);
std::string right(std::string_view s);
std::string right(std::string_view s, std::size_t width);
std::string center(std::string_view s);
std::string center(std::string_view s, std::size_t width);

// The characters from position `start` on, at most `length` of them; a negative start counts
// from the end (-1 is the last character). Positions outside the text give nothing.
std::string sub(std::string_view s, long start, long length);

// Where `needle` first occurs in `haystack`, looking at positions start, start + step, ...:
// the number of the step at which it was found counted from position 1 (so with step 1 its
// position), or 0 when it does not occur.
std::size_t instring(std::string_view needle, std::string_view haystack, std::size_t step = 1,
                     std::size_t start = 1);

// `s` repeated up to `length` characters.
std::string all(std::string_view s, std::size_t length);

// Whether the text, leading and trailing blanks aside, is a number: an optional sign, digits
// and at most one decimal point.
bool numeric(std::string_view s);
// Whether the text is one digit or more and nothing else (no blank, sign or point).
bool digitsOnly(std::string_view s);
// The number at the start of the text (after leading blanks), 0 when there is none.
double val(std::string_view s);

// A REAL as the platform shows it joined into a text: no trailing zeros, no exponent.
std::string toText(double value);

}  // namespace kerv
