#pragma once
// The keys a user types on a list to locate a row.

namespace kerv::ui {

// A letter or digit typed on a list arrives as its key code (letters upper case).
constexpr bool typedCharacter(int keyCode) {
  return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z');
}

}  // namespace kerv::ui
