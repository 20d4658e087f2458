/*
 * Builds events with the fields their kind uses and leaves the rest at their defaults, so alert,
 * window and user events carry an empty control and fieldEvent() is false for them.
 */
#include "platform/ui/events.h"

namespace kerv::ui {

Event Event::accepted(std::string control, int keyCode) {
  Event e;
  e.kind = EventKind::Accepted;
  e.control = std::move(control);
  e.keyCode = keyCode;
  return e;
}

Event Event::newSelection(std::string control, int choice, int keyCode) {
  Event e;
  e.kind = EventKind::NewSelection;
  e.keyCode = keyCode;
  // The name is copied here before the next line moves it; in the other order the edit could lose
  // it.
  e.edits.push_back({control, std::nullopt, choice});
  e.control = std::move(control);
  return e;
}

Event Event::alertKey(int key) {
  Event e;
  e.kind = EventKind::AlertKey;
  e.keyCode = key;
  return e;
}

Event Event::window(EventKind kind) {
  Event e;
  e.kind = kind;
  return e;
}

Event Event::user(int code, long long param) {
  Event e;
  e.kind = EventKind::User;
  e.code = code;
  e.param = param;
  return e;
}

}  // namespace kerv::ui
