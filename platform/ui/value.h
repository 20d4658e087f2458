#pragma once
// A control's bound variable: a reference to a text (Text<N>, CText<N>, std::string) or a
// number (integers, REAL, dates and times as day numbers and clock values), read and written
// as a text or a number. Pictures format and read the values (platform/types/picture.h).
#include <cmath>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/types/text.h"

namespace kerv::ui {

// A value as a control or list cell holds it before a picture formats it.
using Value = std::variant<std::string, double>;

template <class T>
concept TextVariable = requires(T& v, std::string_view s) {
  v = s;
  { v.view() } -> std::convertible_to<std::string_view>;
};

class VarRef {
 public:
  VarRef() = default;
  template <TextVariable T>
  VarRef(T& v)
      : get_([&v] { return Value(std::string(v.view())); }),
        set_([&v](const Value& x) { v = textOf(x); }) {}
  VarRef(std::string& v)
      : get_([&v] { return Value(v); }), set_([&v](const Value& x) { v = textOf(x); }) {}
  template <class T>
  requires std::is_arithmetic_v<T> VarRef(T& v)
      : numeric_(true),
        get_([&v] { return Value(static_cast<double>(v)); }),
        set_([&v](const Value& x) { v = numberAs<T>(numberOf(x)); }) {}

  explicit operator bool() const { return static_cast<bool>(get_); }
  bool numeric() const { return numeric_; }
  Value get() const { return get_(); }
  void set(const Value& v) const { set_(v); }

  static std::string textOf(const Value& v);
  static double numberOf(const Value& v);

 private:
  template <class T>
  static T numberAs(double d) {
    if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(std::llround(d));
    } else {
      return static_cast<T>(d);
    }
  }

  bool numeric_ = false;
  std::function<Value()> get_;
  std::function<void(const Value&)> set_;
};

// The text a control or cell shows for a value under a picture. Number pictures pad for
// alignment; the front end aligns, so the padding is dropped; texts lose trailing blanks.
std::string showValue(const Value& v, std::string_view picture);
// What a text typed under a picture gives: a number for numeric variables, else a text.
Value readValue(std::string_view text, std::string_view picture, bool numeric);

}  // namespace kerv::ui
