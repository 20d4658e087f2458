#pragma once
// What a front end tells a window: events with the key that caused them and the values the
// user changed in the window's controls since the last event.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kerv::ui {

using WindowId = std::uint64_t;

// Key codes. Mouse buttons are small numbers; keys carry modifier bits over a base code.
namespace keys {
inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseCenter = 3;
inline constexpr int MouseLeft2 = 5;  // double click
inline constexpr int TabKey = 9;
inline constexpr int EnterKey = 13;
inline constexpr int EscKey = 27;
inline constexpr int DownKey = 40;
inline constexpr int UpKey = 38;

inline constexpr int Shift = 0x100;
inline constexpr int Ctrl = 0x200;
inline constexpr int Alt = 0x400;

constexpr int F(int n) { return 0x6F + n; }  // F1 .. F12
inline constexpr int F1Key = F(1);
inline constexpr int F10Key = F(10);
inline constexpr int F11Key = F(11);
inline constexpr int F12Key = F(12);
inline constexpr int AltF11 = Alt | F11Key;
inline constexpr int AltF12 = Alt | F12Key;
inline constexpr int CtrlF10 = Ctrl | F10Key;
}  // namespace keys

enum class EventKind {
  // Field events: `control` names the control.
  Accepted,      // a button pressed, an entry left after a change, a list row clicked or entered
  NewSelection,  // another list row or choice entry highlighted
  TabChanged,    // a sheet shows another tab (`control` is the sheet)
  Selected,      // a control got the focus
  Rejected,      // a typed value does not fit the control
  // Window events.
  AlertKey,     // a key the window asked to hear (Window::alert)
  OpenWindow,   // the window has just been opened
  CloseWindow,  // the user (or the procedure) asks the window to close
  CloseDown,    // the application is ending: the window must close
  Timer,        // the window's timer interval passed
  User,         // posted by code: `code` and `param` say what
};

// A control value the user changed: the text typed into an entry, or the entry, row, tab,
// radio or check state (1-based; a check box: 1 on, 0 off) chosen in the others.
struct Edit {
  std::string control;
  std::optional<std::string> text;
  std::optional<int> choice;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;  // 0 width/height: the front end chooses
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

struct Event {
  EventKind kind = EventKind::User;
  std::string control;               // field events: the control's name; window events: empty
  int keyCode = 0;                   // the key or mouse button; AlertKey: the key
  int code = 0;                      // User events
  long long param = 0;               // User events
  std::vector<Edit> edits;           // applied to the controls before the event is taken
  std::optional<Geometry> geometry;  // the window's place on the screen, when it changed

  bool fieldEvent() const { return !control.empty(); }

  static Event accepted(std::string control, int keyCode = keys::MouseLeft);
  static Event newSelection(std::string control, int choice, int keyCode = 0);
  static Event alertKey(int key);
  static Event window(EventKind kind);
  static Event user(int code, long long param = 0);
};

}  // namespace kerv::ui
