/*
 * Converts between a value, held as a text or a number, and the text shown or typed for it.
 * showValue() formats through the picture and trims the result, readValue() goes the other way,
 * and without a picture the values are converted plainly.
 */
#include "platform/ui/value.h"

#include <charconv>

#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"

namespace kerv::ui {
namespace {

bool numericPicture(std::string_view picture) {
  // An optional leading @ is skipped and the letter compared in lower case, so "@N8" and "n8" both
  // count as numeric, as do D and T pictures.
  std::size_t i = !picture.empty() && picture[0] == '@' ? 1 : 0;
  if (i >= picture.size()) return false;
  const char c = static_cast<char>(picture[i] | 0x20);
  return c == 'n' || c == 'd' || c == 't';
}

std::string_view trimmed(std::string_view s, bool leading) {
  if (leading) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  }
  return clipView(s);
}

}  // namespace

std::string VarRef::textOf(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return toText(std::get<double>(v));
}

double VarRef::numberOf(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  // std::from_chars does not skip leading blanks, so they are removed first. "  12 kg" gives 12,
  // and a text with no number at its start leaves 0.
  std::string_view s = trimmed(std::get<std::string>(v), true);
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

std::string showValue(const Value& v, std::string_view picture) {
  if (picture.empty()) return std::string(trimmed(VarRef::textOf(v), false));
  std::string shown = std::holds_alternative<double>(v)
                          ? format(std::get<double>(v), picture)
                          : format(std::string_view(std::get<std::string>(v)), picture);
  return std::string(trimmed(shown, numericPicture(picture)));
}

Value readValue(std::string_view text, std::string_view picture, bool numeric) {
  if (numeric) {
    if (picture.empty()) return VarRef::numberOf(Value(std::string(text)));
    return deformat(text, picture);
  }
  if (picture.empty()) return std::string(text);
  return deformatText(text, picture);
}

}  // namespace kerv::ui
