/*
 * Holds a window's controls and properties for its procedure thread and brings it the events that
 * other threads queue. Changes raise version_, and publish() sends the front end a snapshot only
 * when version_ differs from published_. post() and postEvent() append to queue_ under the
 * runtime's lock; accept() or poll() removes the oldest event, and take() applies its edits,
 * geometry and acceptance before event() shows it. A window has to be open before accept() or
 * poll() can return an event. The front end is called with the lock released, so it can post
 * events from inside those calls.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/types/date_picture.h"
#include "platform/types/text.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"
#include "platform/ui/runtime.h"

namespace kerv::ui {

namespace {

// An entry with a date picture whose typed text is not blank and reads as no date
// ("31.02.2024").
bool holdsInvalidDate(const Control& c) {
  const ControlState& s = c.state();
  // An entry the user did not change is not checked, so a bad value that came from its variable
  // raises no message.
  if (s.kind != ControlKind::Entry || !c.changed()) return false;
  const std::string_view picture = clipView(s.picture);
  // The picture may have leading blanks. For "  @D6", at is 2, the letter is read at 3 and
  // readDate() gets "6". The size test comes first, so a lone "@" never reads past the end.
  const std::size_t at = picture.find_first_not_of(' ');
  if (at == std::string_view::npos || picture.size() < at + 2 || picture[at] != '@' ||
      std::tolower(static_cast<unsigned char>(picture[at + 1])) != 'd')
    return false;
  return !clipView(s.text).empty() && pictures::readDate(s.text, picture.substr(at + 2)) == 0;
}

}  // namespace

// Converts byte by byte. The cast to unsigned char is needed because toupper() is undefined for
// the negative values that accented bytes have where char is signed.
std::string nameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

Window::Window(std::string title) : title_(std::move(title)) {}

// Without this, the runtime and the owner's window stack would keep pointers to a destroyed
// window.
Window::~Window() { close(); }

// The duplicate test runs before anything is stored, so a refused name leaves the window as it
// was. Each control has its own heap allocation: the pointers in byName_ and the references handed
// to callers stay valid when controls_ grows.
Control& Window::add(ControlKind kind, std::string name) {
  std::string key = nameKey(name);
  if (byName_.contains(key)) throw std::logic_error("control declared twice: " + name);
  controls_.push_back(std::make_unique<Control>(*this, kind, std::move(name)));
  Control& c = *controls_.back();
  byName_.emplace(std::move(key), &c);
  changed();
  return c;
}

Control& Window::prompt(std::string name, std::string text) {
  return add(ControlKind::Prompt, std::move(name)).setText(std::move(text));
}

Control& Window::string(std::string name, VarRef var, std::string picture) {
  return add(ControlKind::String, std::move(name)).picture(std::move(picture)).bind(var);
}

Control& Window::entry(std::string name, VarRef var, std::string picture) {
  return add(ControlKind::Entry, std::move(name)).picture(std::move(picture)).bind(var);
}

Control& Window::text(std::string name, VarRef var) {
  return add(ControlKind::Text, std::move(name)).bind(var);
}

Control& Window::choice(std::string name, VarRef var, std::string_view entries) {
  return add(ControlKind::Choice, std::move(name)).entries(entries).bind(var);
}

Control& Window::button(std::string name, std::string text, std::string icon) {
  return add(ControlKind::Button, std::move(name)).setText(std::move(text)).icon(std::move(icon));
}

Control& Window::check(std::string name, std::string text, VarRef var) {
  return add(ControlKind::Check, std::move(name)).setText(std::move(text)).bind(var);
}

Control& Window::option(std::string name, std::string text, VarRef var) {
  return add(ControlKind::Option, std::move(name)).setText(std::move(text)).bind(var);
}

Control& Window::radio(std::string name, std::string text, std::string group) {
  return add(ControlKind::Radio, std::move(name)).setText(std::move(text)).inside(group);
}

Control& Window::sheet(std::string name) { return add(ControlKind::Sheet, std::move(name)); }

// The sheet has to be declared first: control() throws before the tab is added. The first tab
// finds selected() at 0 and makes the sheet select 1; later tabs leave the selection alone.
Control& Window::tab(std::string name, std::string text, std::string sheet) {
  Control& owner = control(sheet);
  Control& t = add(ControlKind::Tab, std::move(name)).setText(std::move(text)).inside(sheet);
  if (owner.selected() == 0) owner.select(1);
  return t;
}

Control& Window::list(std::string name) { return add(ControlKind::List, std::move(name)); }

Control& Window::progress(std::string name, int low, int high) {
  return add(ControlKind::Progress, std::move(name)).range(low, high);
}

Control& Window::menu(std::string name, std::string text) {
  return add(ControlKind::Menu, std::move(name)).setText(std::move(text));
}

Control& Window::menuItem(std::string name, std::string text, std::string menu) {
  return add(ControlKind::MenuItem, std::move(name)).setText(std::move(text)).inside(menu);
}

Control& Window::image(std::string name, std::string file) {
  return add(ControlKind::Image, std::move(name)).icon(std::move(file));
}

Control& Window::region(std::string name) { return add(ControlKind::Region, std::move(name)); }

Control& Window::group(std::string name, std::string text) {
  return add(ControlKind::Group, std::move(name)).setText(std::move(text));
}

Control& Window::control(std::string_view name) {
  Control* c = find(name);
  if (!c) throw std::out_of_range("no control " + std::string(name) + " in " + title_);
  return *c;
}

Control* Window::find(std::string_view name) {
  auto it = byName_.find(nameKey(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Gives direct children only, in declaration order. Controls without a parent are skipped before
// the comparison, so an empty name does not return the top-level controls.
std::vector<Control*> Window::children(std::string_view parent) {
  const std::string key = nameKey(parent);
  std::vector<Control*> out;
  for (auto& c : controls_) {
    if (!c->state().parent.empty() && nameKey(c->state().parent) == key) out.push_back(c.get());
  }
  return out;
}

void Window::setTitle(std::string title) {
  // Setting the same title again leaves version_ alone and so costs no new snapshot.
  if (title_ != title) {
    title_ = std::move(title);
    changed();
  }
}

void Window::setIcon(std::string file) {
  icon_ = std::move(file);
  changed();
}

void Window::setGeometry(Geometry g) {
  if (!(geometry_ == g)) {
    geometry_ = g;
    changed();
  }
}

// Stores the name as declared, not as the caller wrote it. "?ok" and "?OK" therefore compare equal
// to the current focus, and the snapshot names the control in its declared case.
void Window::setFocus(std::string_view name) {
  const Control& c = control(name);
  if (focus_ != c.name()) {
    focus_ = c.name();
    changed();
  }
}

// A key is held once however often it is alerted, so there is no count to balance with
// removeAlert().
void Window::alert(int key) {
  if (!alerted(key)) {
    alerts_.push_back(key);
    changed();
  }
}

void Window::removeAlert(int key) {
  std::erase(alerts_, key);
  changed();
}

bool Window::alerted(int key) const {
  return std::find(alerts_.begin(), alerts_.end(), key) != alerts_.end();
}

// Takes the lock because accept() reads the same two fields under it. A negative period counts as
// 0, and the first tick is a full period away: 50 gives 500 ms from now.
void Window::setTimer(int hundredths) {
  std::lock_guard lock(Runtime::get().mutex);
  timerHundredths_ = std::max(hundredths, 0);
  nextTick_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(10 * timerHundredths_);
}

void Window::display() {
  for (auto& c : controls_) c->display();
}

void Window::display(std::string_view name) { control(name).display(); }

void Window::update() {
  for (auto& c : controls_) c->update();
}

void Window::update(std::string_view name) { control(name).update(); }

void Window::open() {
  if (open_) return;
  // Loads the variables before the snapshot is taken, so the front end's first picture already
  // shows their values.
  display();
  {
    Runtime& rt = Runtime::get();
    std::lock_guard lock(rt.mutex);
    ThreadRecord& me = rt.current();
    id_ = rt.nextWindow++;
    // Has to be read before this window is pushed, or the window would become its own parent. The
    // thread's first window gets 0.
    parent_ = me.windows.empty() ? 0 : me.windows.back()->id_;
    thread_ = me.number;
    me.windows.push_back(this);
    rt.windows[id_] = this;
    open_ = true;
    // Drops whatever was posted before opening, which keeps OpenWindow first in the queue.
    queue_.clear();
    queue_.push_back(Event::window(EventKind::OpenWindow));
    // A window opened while the application is ending gets CloseDown right after OpenWindow, so
    // its event loop is told to end as well.
    if (rt.closingAll) queue_.push_back(Event::window(EventKind::CloseDown));
  }
  // Marks this state as sent; otherwise the first accept() would send the same snapshot again.
  published_ = version_;
  if (FrontEnd* fe = currentFrontEnd()) fe->windowOpened(snapshot());
}

void Window::close() {
  if (!open_) return;
  {
    Runtime& rt = Runtime::get();
    std::lock_guard lock(rt.mutex);
    for (auto& record : rt.threads) {  // the owner's stack, whichever thread closes it
      if (record->number == thread_) std::erase(record->windows, this);
    }
    rt.windows.erase(id_);
    open_ = false;
    queue_.clear();
    // Wakes an accept() blocked on this window from another thread; it then finds open_ false and
    // returns false.
    rt.changed.notify_all();
  }
  if (FrontEnd* fe = currentFrontEnd()) fe->windowClosed(id_);
}

// The outer loop starts again when an event is dropped, and the inner one after each wake-up.
// Every wake-up checks for closing, then the queue, then the timer, so queued events go ahead of a
// due tick and a spurious wake-up does no harm.
bool Window::accept() {
  for (;;) {
    publish();
    Event e;
    {
      Runtime& rt = Runtime::get();
      std::unique_lock lock(rt.mutex);
      ThreadRecord& me = rt.current();
      for (;;) {
        if (!open_) return false;
        if (!queue_.empty()) {
          e = std::move(queue_.front());
          queue_.pop_front();
          break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (timerHundredths_ > 0 && now >= nextTick_) {
          // Counts from now rather than from the missed time, so late ticks do not pile up. With a
          // period of 1000 ms and a return after 3500 ms, one Timer event comes out and the next
          // is due 1000 ms later.
          nextTick_ = now + std::chrono::milliseconds(10 * timerHundredths_);
          e = Event::window(EventKind::Timer);
          break;
        }
        // Other threads see this thread as idle only while it really waits. The flags change under
        // the lock, and the notification lets a thread watching for idleness look again.
        me.idle = true;
        me.waitingOn = this;
        rt.changed.notify_all();
        if (timerHundredths_ > 0) {
          rt.changed.wait_until(lock, nextTick_);
        } else {
          rt.changed.wait(lock);
        }
        me.idle = false;
        me.waitingOn = nullptr;
      }
    }
    // Alerts are tested when the event is taken, not when it is posted, so a key still queued when
    // removeAlert() ran is dropped. The lock is already released here, because take() may show a
    // message box.
    if (e.kind == EventKind::AlertKey && !alerted(e.keyCode)) continue;
    take(std::move(e));
    return true;
  }
}

// Unlike accept(), this neither publishes nor produces Timer events. A closed window looks the
// same as an empty queue.
bool Window::poll() {
  for (;;) {
    Event e;
    {
      std::lock_guard lock(Runtime::get().mutex);
      if (!open_ || queue_.empty()) return false;
      e = std::move(queue_.front());
      queue_.pop_front();
    }
    if (e.kind == EventKind::AlertKey && !alerted(e.keyCode)) continue;
    take(std::move(e));
    return true;
  }
}

// Edits go in first, so an accepted control is judged and copied with the text that came with the
// event. Edits for names the window does not have are skipped.
void Window::take(Event e) {
  for (const Edit& edit : e.edits) {
    if (Control* c = find(edit.control)) c->applyEdit(edit);
  }
  if (e.geometry) setGeometry(*e.geometry);
  if (e.kind == EventKind::Accepted) {
    Control* c = find(e.control);
    // Checked before update(), so a rejected date never reaches the variable through this event.
    if (c && holdsInvalidDate(*c)) {
      // A date that does not exist is said so; the entry keeps what was typed and the focus,
      // and the procedure sees the value rejected instead of accepted.
      message("La fecha " + std::string(clipView(c->text())) + " no es válida", "Fecha",
              Icon::Exclamation);
      setFocus(c->name());
      e.kind = EventKind::Rejected;
    } else if (c) {
      // The accepted control's variable takes what the user entered before the event is seen.
      c->update();
    }
  }
  // Set last: until here event() still returns the previous event, even while the message box is
  // up.
  event_ = std::move(e);
}

void Window::post(Event e) {
  Runtime& rt = Runtime::get();
  std::lock_guard lock(rt.mutex);
  queue_.push_back(std::move(e));
  rt.wake(this);
}

// Lookup and queueing share one hold of the lock. close() removes the window under the same lock,
// so it cannot go away between the two steps.
bool postEvent(WindowId window, Event e) {
  Runtime& rt = Runtime::get();
  std::lock_guard lock(rt.mutex);
  auto it = rt.windows.find(window);
  if (it == rt.windows.end()) return false;
  it->second->queue_.push_back(std::move(e));
  rt.wake(it->second);
  return true;
}

// Several changes go out as one snapshot: with version_ at 7 and published_ at 4, one call sends
// the state and sets published_ to 7.
void Window::publish() {
  if (!open_ || published_ == version_) return;
  published_ = version_;
  if (FrontEnd* fe = currentFrontEnd()) fe->windowChanged(snapshot());
}

WindowSnapshot Window::snapshot() const {
  WindowSnapshot s;
  s.id = id_;
  s.parent = parent_;
  s.thread = thread_;
  s.version = version_;
  s.title = title_;
  s.icon = icon_;
  s.geometry = geometry_;
  s.focus = focus_;
  s.alerts = alerts_;
  s.controls.reserve(controls_.size());
  for (const auto& c : controls_) s.controls.push_back(c->state());
  return s;
}

}  // namespace kerv::ui
