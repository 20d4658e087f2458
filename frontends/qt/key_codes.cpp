/*
 * Splits a key code into a base key, its low byte, and the Shift, Ctrl and Alt bits, then joins
 * the two again as a Qt key sequence; a base key that maps to nothing gives nullopt whatever its
 * modifiers.
 */
#include "frontends/qt/key_codes.h"

#include "platform/ui/events.h"

namespace kerv::qt {
namespace {

std::optional<Qt::Key> baseKey(int base) {
  // Relies on F(1) to F(12) being consecutive, as Qt::Key_F1 onwards are: a base two past F(1)
  // gives Qt::Key_F3.
  if (base >= ui::keys::F(1) && base <= ui::keys::F(12)) {
    return static_cast<Qt::Key>(Qt::Key_F1 + (base - ui::keys::F(1)));
  }
  // Qt numbers these keys by their ASCII code, so 'A' (65) is Qt::Key_A as it stands.
  if ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9')) {
    return static_cast<Qt::Key>(base);
  }
  switch (base) {
    case 8:
      return Qt::Key_Backspace;
    case ui::keys::TabKey:
      return Qt::Key_Tab;
    case ui::keys::EnterKey:
      return Qt::Key_Return;
    case ui::keys::EscKey:
      return Qt::Key_Escape;
    case 32:
      return Qt::Key_Space;
    case 33:
      return Qt::Key_PageUp;
    case 34:
      return Qt::Key_PageDown;
    case 35:
      return Qt::Key_End;
    case 36:
      return Qt::Key_Home;
    case 37:
      return Qt::Key_Left;
    case ui::keys::UpKey:
      return Qt::Key_Up;
    case 39:
      return Qt::Key_Right;
    case ui::keys::DownKey:
      return Qt::Key_Down;
    case 45:
      return Qt::Key_Insert;
    case 46:
      return Qt::Key_Delete;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<QKeySequence> keySequenceOf(int keyCode) {
  const std::optional<Qt::Key> key = baseKey(keyCode & 0xFF);
  if (!key) return std::nullopt;
  Qt::KeyboardModifiers modifiers;
  if (keyCode & ui::keys::Shift) modifiers |= Qt::ShiftModifier;
  if (keyCode & ui::keys::Ctrl) modifiers |= Qt::ControlModifier;
  if (keyCode & ui::keys::Alt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, *key));
}

}  // namespace kerv::qt
