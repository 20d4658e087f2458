#pragma once
// Numbers in texts as the system writes and reads them everywhere: '.' as the decimal point,
// no grouping, never the process locale (a desktop session sets LC_NUMERIC to the user's,
// where the decimal point may be a comma).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kerv {

// The shortest decimal text that reads back as the same double, never with an exponent:
// 600000 is "600000", 0.1 is "0.1", -2.5 is "-2.5". A value that is not finite is "0".
std::string exactText(double value);
// The value correctly rounded to `decimals` places (0 to 100) and written with that many:
// fixedText(2.5, 2) is "2.50", fixedText(-0.4, 0) is "-0".
std::string fixedText(double value, int decimals);

// The number the whole text writes, blanks around it aside: digits with an optional sign,
// decimal point and exponent ("600000", "-1.25", "6e+05"). Nothing for any other text.
std::optional<double> parseNumber(std::string_view text);
// The whole number the whole text writes, blanks around it aside ("42", "-7").
std::optional<std::int64_t> parseInteger(std::string_view text);

}  // namespace kerv
