#include "platform/report/value_text.h"

#include "platform/types/picture.h"
#include "platform/types/text.h"
#include "platform/types/textfuncs.h"

namespace kerv::report {

std::string valueText(const Value& value, std::string_view picture, Align align) {
  std::string text;
  if (const auto* number = std::get_if<double>(&value))
    text = format(*number, picture);
  else if (const auto* str = std::get_if<std::string>(&value))
    text = format(*str, picture);
  text = clip(text);
  if (align != Align::Left) text.erase(0, text.find_first_not_of(' '));
  return text;
}

bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* text = std::get_if<std::string>(&a))
    return textEqual(*text, std::get<std::string>(b));
  return a == b;
}

double numberOf(const Value& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) return val(*text);
  return 0;
}

}  // namespace kerv::report
