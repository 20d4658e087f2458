#pragma once
// A window model, owned by the procedure thread that declares it. Controls are declared in
// window order and addressed by name; names compare without regard to letter case, because
// the rights rules write them in whatever case ("?glo:comprobante" finds "?GLO:COMPROBANTE"),
// while snapshots keep the case the window declares.
//
// Front ends never touch a Window: open() hands them a snapshot, every change is published as
// a new snapshot when the procedure thread next waits (accept(), a message box) or calls
// publish(), and they answer with events posted through postEvent().
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/events.h"
#include "platform/ui/snapshot.h"

namespace kerv::ui {

class Window {
 public:
  explicit Window(std::string title = "");
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Declaration, in window order. Names must be unique ignoring letter case.
  Control& prompt(std::string name, std::string text);
  Control& string(std::string name, VarRef var, std::string picture = "");
  Control& entry(std::string name, VarRef var, std::string picture = "");
  Control& text(std::string name, VarRef var);
  Control& choice(std::string name, VarRef var, std::string_view entries);
  Control& button(std::string name, std::string text, std::string icon = "");
  Control& check(std::string name, std::string text, VarRef var);
  Control& option(std::string name, std::string text, VarRef var);
  Control& radio(std::string name, std::string text, std::string group);
  Control& sheet(std::string name);
  Control& tab(std::string name, std::string text, std::string sheet);
  Control& list(std::string name);
  Control& progress(std::string name, int low = 0, int high = 100);
  Control& menu(std::string name, std::string text);
  Control& menuItem(std::string name, std::string text, std::string menu);
  Control& image(std::string name, std::string file);
  Control& region(std::string name);
  Control& group(std::string name, std::string text);

  Control& control(std::string_view name);  // std::out_of_range for an unknown name
  Control* find(std::string_view name);
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  std::vector<Control*> children(std::string_view parent);

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  void setIcon(std::string file);
  const Geometry& geometry() const { return geometry_; }
  void setGeometry(Geometry g);
  const std::string& focus() const { return focus_; }
  void setFocus(std::string_view control);
  void alert(int key);  // the key reaches the window as an AlertKey event
  void removeAlert(int key);
  bool alerted(int key) const;
  // Timer events every `hundredths` of a second while the window waits; 0 stops them.
  void setTimer(int hundredths);
  int timer() const { return timerHundredths_; }

  // Variables into controls, and controls the user changed back into variables.
  void display();
  void display(std::string_view control);
  void update();
  void update(std::string_view control);

  // Opens the window to the front end, over the thread's current window. It receives an
  // OpenWindow event first.
  void open();
  void close();
  bool isOpen() const { return open_; }
  WindowId id() const { return id_; }

  // Waits for the next event and makes it the current one; false when the window is not open.
  // Before it waits, the front end receives the window's state.
  bool accept();
  // Takes a pending event without waiting; false when none is pending.
  bool poll();
  const Event& event() const { return event_; }
  // Queues an event for this window (any thread may post through postEvent()).
  void post(Event e);

  // Sends the current state to the front end when it changed since the last time.
  void publish();
  WindowSnapshot snapshot() const;
  std::uint64_t version() const { return version_; }

 private:
  friend class Control;
  friend struct Runtime;
  friend bool postEvent(WindowId window, Event e);
  Control& add(ControlKind kind, std::string name);
  void changed() { ++version_; }
  void take(Event e);  // applies the event's edits and makes it current

  std::string title_;
  std::string icon_;
  Geometry geometry_;
  std::string focus_;
  std::vector<int> alerts_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unordered_map<std::string, Control*> byName_;  // upper-cased names
  Event event_;

  WindowId id_ = 0;
  WindowId parent_ = 0;
  std::uint64_t thread_ = 0;
  bool open_ = false;
  std::uint64_t version_ = 1;
  std::uint64_t published_ = 0;
  int timerHundredths_ = 0;
  std::chrono::steady_clock::time_point nextTick_;
  std::deque<Event> queue_;  // guarded by the runtime's lock
};

// Posts an event to an open window from any thread; false when no such window is open.
bool postEvent(WindowId window, Event e);

// Upper-cases a control name for lookups.
std::string nameKey(std::string_view name);

}  // namespace kerv::ui
