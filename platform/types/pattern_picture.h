#pragma once
// Pattern pictures, the text between "@p" and the closing "p": '#' a digit, '<' a digit or a
// blank while the digits to its left are all zero, anything else shown as written
// ("@pPagina <<<#p", "@P###.###.###-##P").
#include <string>
#include <string_view>

namespace kerv::pictures {

// Fills the digit positions from the right with the digits of `digits` (leading zeros are
// not significant); more digits than positions show '#' over the whole width.
std::string formatPattern(std::string_view digits, std::string_view pattern);
// The characters in the digit positions when the text follows the pattern, otherwise the
// text's digits; blanks dropped either way.
std::string readPattern(std::string_view text, std::string_view pattern);

}  // namespace kerv::pictures
