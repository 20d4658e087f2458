#pragma once
// The window layer's key codes (events.h) as Qt key sequences.
#include <QKeySequence>
#include <optional>

namespace kerv::qt {

// The key sequence of a key code; nullopt for mouse buttons and keys without one.
std::optional<QKeySequence> keySequenceOf(int keyCode);

}  // namespace kerv::qt
