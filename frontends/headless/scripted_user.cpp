/*
 * Plays the user of the program without a screen. It registers as the front end, keeps the
 * snapshots, message boxes and previews it is told of, and turns scripted steps into events. The
 * front-end callbacks update this state under mutex_ and wake the waits on changed_. A step checks
 * the stored snapshot, posts its events to the current window and calls settle, which waits until
 * the procedures are idle and rethrows their failures. waitWindow or switchTo must choose the
 * current window first; a step that cannot be done throws StepFailed with a text of the screen.
 */
#include "frontends/headless/scripted_user.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/ui/window.h"

namespace kerv::headless {
namespace {

using ui::ControlKind;
using ui::ControlState;
using ui::Event;
using ui::EventKind;

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string buttonsText(ui::Buttons buttons) {
  std::string out;
  // Tests the mask bit by bit in this fixed order, so a mask of Yes and No gives the two names
  // joined by '|', whichever was set first.
  for (ui::Button b : {ui::OK, ui::Yes, ui::No, ui::Cancel, ui::Abort, ui::Retry, ui::Ignore}) {
    if (buttons & b) out += (out.empty() ? "" : "|") + std::string(ui::buttonName(b));
  }
  return out;
}

void describe(std::ostream& out, const ui::WindowSnapshot& w, bool current) {
  out << "window " << quoted(w.title) << (current ? " (current)" : "") << ", thread " << w.thread
      << "\n";
  for (const ControlState& c : w.controls) {
    out << "  " << c.name << " " << ui::kindName(c.kind);
    if (!c.prompt.empty()) out << " prompt " << quoted(c.prompt);
    if (!c.text.empty()) out << " " << quoted(c.text);
    if (!c.enabled) out << " disabled";
    if (c.hidden) out << " hidden";
    if (c.readOnly) out << " read-only";
    if (c.kind == ControlKind::Check) out << (c.checked ? " checked" : " unchecked");
    if (c.kind == ControlKind::Choice || c.kind == ControlKind::Sheet ||
        c.kind == ControlKind::Option || c.kind == ControlKind::List) {
      out << " selected " << c.selected;
    }
    if (c.kind == ControlKind::Progress) out << " at " << c.progress;
    out << "\n";
    if (c.kind == ControlKind::List && c.rows) {
      // At most ten rows are written out, then the total: a list of 25 shows rows 1 to 10 and "...
      // 25 rows".
      const std::size_t shown = std::min<std::size_t>(c.rows->size(), 10);
      for (std::size_t i = 0; i < shown; ++i) {
        out << "    " << (i + 1) << ":";
        for (const ui::Cell& cell : (*c.rows)[i].cells) out << " | " << cell.text;
        out << "\n";
      }
      if (c.rows->size() > shown) out << "    ... " << c.rows->size() << " rows\n";
    }
  }
}

}  // namespace

ScriptedUser::ScriptedUser(Ms stepLimit) : stepLimit_(stepLimit) { ui::setFrontEnd(this); }

// The order matters: windows are closed and threads joined while this object is still the front
// end, because closing procedures still report to it. Threads that outlast the ten seconds are
// reported on stderr, since an exception leaving a destructor would end the program.
ScriptedUser::~ScriptedUser() {
  ui::closeAll();
  if (!ui::joinAll(Ms(10000))) {
    std::fprintf(stderr, "scripted user: procedure threads still running at the end\n");
  }
  // Unregisters only itself, so a front end that has taken its place stays registered.
  if (ui::currentFrontEnd() == this) ui::setFrontEnd(nullptr);
}

// Keeps the procedure on record so that throwFailures can raise its failure in a later step, even
// if nobody calls waitReturn for it.
void ScriptedUser::remember(const Started& s) {
  std::lock_guard lock(mutex_);
  started_.push_back(s);
}

// Takes mutex_ itself, so a caller must release it first, as expectMessage does. Code that holds
// the lock throws StepFailed with screenLocked() instead.
void ScriptedUser::fail(const std::string& what) const {
  Lock lock(mutex_);
  throw StepFailed(what + "\n" + screenLocked());
}

std::string ScriptedUser::screen() const {
  Lock lock(mutex_);
  return screenLocked();
}

// The caller holds mutex_. The current window is described in full, each other one in a single
// line, followed by the questions still waiting for an answer.
std::string ScriptedUser::screenLocked() const {
  std::ostringstream out;
  if (windows_.empty()) out << "no window open\n";
  if (auto it = windows_.find(current_); it != windows_.end()) describe(out, it->second, true);
  for (const auto& [id, w] : windows_) {
    if (id != current_)
      out << "other window " << quoted(w.title) << ", thread " << w.thread << "\n";
  }
  for (const auto& q : messages_) {
    if (q->answered()) continue;
    const ui::Message& m = q->message();
    out << "message box " << quoted(m.caption) << ": " << quoted(m.text) << ", icon "
        << ui::iconName(m.icon) << ", buttons " << buttonsText(m.buttons) << ", default "
        << ui::buttonName(m.defaultButton) << "\n";
  }
  for (const auto& q : previews_) {
    if (!q->answered()) out << "report preview " << quoted(q->title()) << "\n";
  }
  return out.str();
}

// Drops questions already answered, so that the front of each queue is one still waiting. The
// caller holds mutex_.
void ScriptedUser::prune() {
  std::erase_if(messages_, [](const auto& q) { return q->answered(); });
  std::erase_if(previews_, [](const auto& q) { return q->answered(); });
}

// Call it without mutex_: procedures on their way to idle report through the callbacks, which need
// that lock.
void ScriptedUser::settle(Ms given) {
  if (!ui::waitIdle(limit(given))) {
    fail("the procedures did not come back to wait for the user within " +
         std::to_string(limit(given).count()) + " ms");
  }
  throwFailures();
}

void ScriptedUser::throwFailures() {
  std::vector<Started> started;
  {
    std::lock_guard lock(mutex_);
    // Works on a copy so that the threads are questioned without holding mutex_.
    started = started_;
  }
  for (const Started& s : started) {
    if (!s.finished()) continue;
    if (auto failure = s.thread_->failure()) {
      std::lock_guard lock(mutex_);
      // The entry is removed before the rethrow, so a failure is raised once. If two procedures
      // have failed, the second stays on record for the next call.
      std::erase_if(started_, [&](const Started& o) { return o.thread_ == s.thread_; });
      std::rethrow_exception(failure);
    }
  }
}

int ScriptedUser::waitReturn(const Started& procedure, Ms given) {
  if (!procedure.thread_->wait(limit(given))) {
    fail("the procedure did not end within " + std::to_string(limit(given).count()) + " ms");
  }
  {
    // Taken off the list before its failure is rethrown; otherwise throwFailures would raise the
    // same one again in a later step.
    std::lock_guard lock(mutex_);
    std::erase_if(started_, [&](const Started& s) { return s.thread_ == procedure.thread_; });
  }
  if (auto failure = procedure.thread_->failure()) std::rethrow_exception(failure);
  // A procedure that ended without storing a result counts as 0.
  return procedure.result_->value_or(0);
}

ui::WindowSnapshot ScriptedUser::waitWindowMatching(std::string_view title, bool prefix, Ms given) {
  // One deadline covers both waits, for the window to appear and for its procedure to become idle.
  const auto deadline = std::chrono::steady_clock::now() + limit(given);
  auto matches = [&](const ui::WindowSnapshot& w) {
    return prefix ? std::string_view(w.title).starts_with(title) : w.title == title;
  };
  auto find = [&]() -> ui::WindowId {
    // Searches from the highest id down, so among windows with the same title the newest is taken.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      if (matches(it->second)) return it->first;
    }
    return 0;
  };
  for (;;) {
    for (;;) {
      {
        Lock lock(mutex_);
        // Waits in slices of 20 ms so that a procedure that fails before opening the window is
        // reported at once by throwFailures, not as a missing window when the time is up.
        const auto slice = std::min(deadline, std::chrono::steady_clock::now() + Ms(20));
        if (changed_.wait_until(lock, slice, [&] { return find() != 0; })) break;
      }
      throwFailures();
      if (std::chrono::steady_clock::now() >= deadline) {
        fail("no window " + quoted(title) + " appeared");
      }
    }
    // The time left may already be zero or negative here, so at least 1 ms is given.
    const auto left = std::chrono::duration_cast<Ms>(deadline - std::chrono::steady_clock::now());
    if (!ui::waitIdle(std::max(left, Ms(1)))) {
      fail("window " + quoted(title) + " appeared, but its procedure did not wait for the user");
    }
    Lock lock(mutex_);
    // Looks again, because the window may have closed while the procedures were settling. In that
    // case the outer loop goes back to waiting until the deadline.
    if (ui::WindowId id = find()) {
      current_ = id;
      // Text typed for the former window must not be sent to this one.
      typed_.clear();
      return windows_.at(id);
    }
  }
}

ui::WindowSnapshot ScriptedUser::waitWindow(std::string_view title, Ms given) {
  return waitWindowMatching(title, false, given);
}

ui::WindowSnapshot ScriptedUser::waitWindowStartingWith(std::string_view prefix, Ms given) {
  return waitWindowMatching(prefix, true, given);
}

void ScriptedUser::switchTo(const Started& procedure) {
  settle();
  Lock lock(mutex_);
  ui::WindowId newest = 0;
  for (const auto& [id, w] : windows_) {
    // The map runs in ascending id, so the last match is the newest window of that thread.
    if (w.thread == procedure.thread()) newest = id;
  }
  if (newest == 0) {
    // fail takes mutex_ itself, so the lock is given up first.
    lock.unlock();
    fail("the procedure has no window open");
  }
  current_ = newest;
  typed_.clear();
}

bool ScriptedUser::windowOpen(std::string_view title) const {
  std::lock_guard lock(mutex_);
  return std::any_of(windows_.begin(), windows_.end(),
                     [&](const auto& w) { return w.second.title == title; });
}

// For a click while the procedure is still working: it neither checks the control nor settles, and
// it leaves the current window as it is. The result is false when no window has that title or the
// event could not be posted.
bool ScriptedUser::clickWhileBusy(std::string_view title, std::string_view button) {
  ui::WindowId id = 0;
  {
    std::lock_guard lock(mutex_);
    for (auto it = windows_.rbegin(); it != windows_.rend() && id == 0; ++it) {
      if (it->second.title == title) id = it->first;
    }
  }
  return id != 0 && ui::postEvent(id, ui::Event::accepted(std::string(button)));
}

std::vector<std::string> ScriptedUser::openTitles() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [id, w] : windows_) out.push_back(w.title);
  return out;
}

// The caller holds mutex_, and the reference is good only as long as it does: windowChanged
// overwrites the snapshot and windowClosed erases it. The same goes for controlLocked, and this is
// why the public methods return copies.
const ui::WindowSnapshot& ScriptedUser::currentLocked() const {
  auto it = windows_.find(current_);
  if (it == windows_.end()) {
    throw StepFailed("no current window (wait for one first)\n" + screenLocked());
  }
  return it->second;
}

ui::WindowSnapshot ScriptedUser::window() const {
  std::lock_guard lock(mutex_);
  return currentLocked();
}

const ControlState& ScriptedUser::controlLocked(std::string_view name) const {
  const ui::WindowSnapshot& w = currentLocked();
  const ControlState* c = w.control(name);
  if (!c) throw StepFailed("no control " + std::string(name) + "\n" + screenLocked());
  return *c;
}

std::string ScriptedUser::title() const {
  std::lock_guard lock(mutex_);
  return currentLocked().title;
}

std::string ScriptedUser::text(std::string_view control) const {
  std::lock_guard lock(mutex_);
  const ControlState& c = controlLocked(control);
  if (c.kind == ControlKind::Choice) {
    // The selection counts from 1, and 0 means none: selected 2 reads entries[1].
    return c.selected > 0 ? c.entries[c.selected - 1] : std::string();
  }
  return c.text;
}

bool ScriptedUser::enabled(std::string_view control) const {
  std::lock_guard lock(mutex_);
  return controlLocked(control).enabled;
}

bool ScriptedUser::hidden(std::string_view control) const {
  std::lock_guard lock(mutex_);
  return controlLocked(control).hidden;
}

// Asks the window whether the control is concealed, the same test actionable makes, while hidden()
// reports just the control's own flag.
bool ScriptedUser::visible(std::string_view control) const {
  std::lock_guard lock(mutex_);
  return !currentLocked().concealed(controlLocked(control));
}

bool ScriptedUser::checked(std::string_view control) const {
  std::lock_guard lock(mutex_);
  return controlLocked(control).checked;
}

int ScriptedUser::selected(std::string_view control) const {
  std::lock_guard lock(mutex_);
  return controlLocked(control).selected;
}

std::string ScriptedUser::focus() const {
  std::lock_guard lock(mutex_);
  return currentLocked().focus;
}

std::size_t ScriptedUser::rowCount(std::string_view list) const {
  std::lock_guard lock(mutex_);
  const ControlState& c = controlLocked(list);
  return c.rows ? c.rows->size() : 0;
}

std::vector<std::vector<std::string>> ScriptedUser::rows(std::string_view list) const {
  std::lock_guard lock(mutex_);
  const ControlState& c = controlLocked(list);
  std::vector<std::vector<std::string>> out;
  if (!c.rows) return out;
  for (const ui::Row& r : *c.rows) {
    std::vector<std::string> texts;
    for (const ui::Cell& cell : r.cells) texts.push_back(cell.text);
    out.push_back(std::move(texts));
  }
  return out;
}

// Row and column count from 1. The tests run in this order because each guards the next: no rows,
// then the row range, then the cells of that row. A row of 0 is refused before row - 1 could wrap
// around.
ui::Cell ScriptedUser::shownCell(std::string_view list, std::size_t row, std::size_t column) const {
  std::lock_guard lock(mutex_);
  const ControlState& c = controlLocked(list);
  if (!c.rows || row < 1 || row > c.rows->size() || column < 1 ||
      column > (*c.rows)[row - 1].cells.size()) {
    throw StepFailed("no cell " + std::to_string(row) + "," + std::to_string(column) + " in " +
                     std::string(list) + "\n" + screenLocked());
  }
  return (*c.rows)[row - 1].cells[column - 1];
}

std::string ScriptedUser::cell(std::string_view list, std::size_t row, std::size_t column) const {
  return shownCell(list, row, column).text;
}

int ScriptedUser::icon(std::string_view list, std::size_t row, std::size_t column) const {
  return shownCell(list, row, column).icon;
}

ui::CellColors ScriptedUser::colors(std::string_view list, std::size_t row,
                                    std::size_t column) const {
  return shownCell(list, row, column).colors;
}

// Enforces what a real user could reach. A window is blocked by a newer one of its own thread
// (higher id), or by an unanswered message box or preview of that thread; those of other threads
// do not matter. The caller holds mutex_.
void ScriptedUser::checkCanAct() const {
  const ui::WindowSnapshot& w = currentLocked();
  for (const auto& [id, other] : windows_) {
    if (other.thread == w.thread && id > w.id) {
      throw StepFailed("window " + quoted(w.title) + " is covered by window " +
                       quoted(other.title) + "\n" + screenLocked());
    }
  }
  for (const auto& q : messages_) {
    if (!q->answered() && q->thread() == w.thread) {
      throw StepFailed("a message box waits for an answer\n" + screenLocked());
    }
  }
  for (const auto& q : previews_) {
    if (!q->answered() && q->thread() == w.thread) {
      throw StepFailed("a report preview waits for an answer\n" + screenLocked());
    }
  }
}

// Adds the control's own state to checkCanAct: it must be enabled and not concealed. Read-only is
// left to type and set, since a read-only control can still be pressed.
const ControlState& ScriptedUser::actionable(std::string_view name) const {
  checkCanAct();
  const ui::WindowSnapshot& w = currentLocked();
  const ControlState& c = controlLocked(name);
  if (!c.enabled) throw StepFailed(c.name + " is disabled\n" + screenLocked());
  if (w.concealed(c)) throw StepFailed(c.name + " is not visible\n" + screenLocked());
  return c;
}

void ScriptedUser::send(std::vector<Event> events, Ms limit) {
  ui::WindowId target = 0;
  {
    Lock lock(mutex_);
    target = currentLocked().id;
    // Text stored by type travels with the first event, ahead of that event's own edits, so a
    // later set on the same control comes after it. With no events nothing is sent and the typed
    // text is kept.
    if (!events.empty()) {
      auto& edits = events.front().edits;
      edits.insert(edits.begin(), typed_.begin(), typed_.end());
      typed_.clear();
    }
  }
  // Posted without mutex_, which the callbacks need. The first of two events may close the window,
  // and then the second one fails here.
  for (Event& e : events) {
    if (!ui::postEvent(target, std::move(e))) fail("the window closed before the step");
  }
  settle(limit);
}

void ScriptedUser::post(ui::Event event) {
  {
    Lock lock(mutex_);
    checkCanAct();
  }
  send({std::move(event)});
}

// Stores the text without telling the program; it goes out with the next event sent. Until then
// text() still gives the old value. Use set to enter a value and leave the field in one step.
void ScriptedUser::type(std::string_view control, std::string_view text) {
  Lock lock(mutex_);
  const ControlState& c = actionable(control);
  if (c.readOnly) throw StepFailed(c.name + " is read-only\n" + screenLocked());
  typed_.push_back({c.name, std::string(text), std::nullopt});
}

void ScriptedUser::set(std::string_view control, std::string_view text) {
  Event e;
  {
    Lock lock(mutex_);
    const ControlState& c = actionable(control);
    if (c.readOnly) throw StepFailed(c.name + " is read-only\n" + screenLocked());
    switch (c.kind) {
      case ControlKind::Entry:
      case ControlKind::Text:
        // An entry is accepted with the Tab key, as when a user types the value and leaves the
        // field.
        e = Event::accepted(c.name, ui::keys::TabKey);
        e.edits.push_back({c.name, std::string(text), std::nullopt});
        break;
      case ControlKind::Choice: {
        auto it = std::find(c.entries.begin(), c.entries.end(), text);
        if (it == c.entries.end()) {
          throw StepFailed(c.name + " has no entry " + quoted(text) + "\n" + screenLocked());
        }
        e = Event::accepted(c.name, ui::keys::MouseLeft);
        // The position is sent counting from 1: the second entry of a choice is found at offset 1
        // and sent as 2.
        e.edits.push_back({c.name, std::nullopt, static_cast<int>(it - c.entries.begin()) + 1});
        break;
      }
      case ControlKind::Option: {
        // Numbers the radios of this option in window order and takes the one whose text or name
        // fits. If several fit, the last one counts; 0 is left to mean none.
        int index = 0, chosen = 0;
        for (const ControlState& r : currentLocked().controls) {
          if (r.kind != ControlKind::Radio || ui::nameKey(r.parent) != ui::nameKey(c.name)) {
            continue;
          }
          ++index;
          if (r.text == text || ui::nameKey(r.name) == ui::nameKey(text)) chosen = index;
        }
        if (chosen == 0) {
          throw StepFailed(c.name + " has no radio " + quoted(text) + "\n" + screenLocked());
        }
        e = Event::accepted(c.name, ui::keys::MouseLeft);
        e.edits.push_back({c.name, std::nullopt, chosen});
        break;
      }
      default:
        throw StepFailed(c.name + " (" + ui::kindName(c.kind) + ") takes no text\n" +
                         screenLocked());
    }
  }
  send({std::move(e)});
}

void ScriptedUser::check(std::string_view control, bool on) {
  Event e;
  {
    Lock lock(mutex_);
    const ControlState& c = actionable(control);
    if (c.kind != ControlKind::Check) throw StepFailed(c.name + " is not a check box");
    e = Event::accepted(c.name, ui::keys::MouseLeft);
    // Sends the wanted state instead of a toggle, so checking a box that is already checked
    // accepts it again and leaves it checked.
    e.edits.push_back({c.name, std::nullopt, on ? 1 : 0});
  }
  send({std::move(e)});
}

void ScriptedUser::press(std::string_view control) { press(control, Ms(0)); }

void ScriptedUser::press(std::string_view control, Ms limit) {
  std::string name;
  {
    Lock lock(mutex_);
    // The name is copied because the snapshot it comes from may change once the lock is released.
    name = actionable(control).name;
  }
  send({Event::accepted(name, ui::keys::MouseLeft)}, limit);
}

namespace {

// Changes the selection only if the row is not selected yet. With row 1 selected, clicking row 3
// gives a selection event and then an accepted one; clicking row 1 gives just the accepted one.
// Selecting row 1 without accepting gives no event, and send then merely settles.
std::vector<Event> rowEvents(const ControlState& list, std::size_t row, int keyCode, bool accept) {
  std::vector<Event> events;
  const int r = static_cast<int>(row);
  if (list.selected != r) events.push_back(Event::newSelection(list.name, r, keyCode));
  if (accept) {
    Event e = Event::accepted(list.name, keyCode);
    e.edits.push_back({list.name, std::nullopt, r});
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace

// The four row steps share this body and differ in the key code reported and in whether the row is
// accepted after being selected. Rows count from 1.
#define KERV_ROW_STEP(method, keyCode, accept)                                                   \
  void ScriptedUser::method(std::string_view list, std::size_t row) {                            \
    std::vector<Event> events;                                                                   \
    {                                                                                            \
      Lock lock(mutex_);                                                                         \
      const ControlState& c = actionable(list);                                                  \
      if (c.kind != ControlKind::List || !c.rows || row < 1 || row > c.rows->size()) {           \
        throw StepFailed(c.name + " has no row " + std::to_string(row) + "\n" + screenLocked()); \
      }                                                                                          \
      events = rowEvents(c, row, keyCode, accept);                                               \
    }                                                                                            \
    send(std::move(events));                                                                     \
  }

KERV_ROW_STEP(clickRow, ui::keys::MouseLeft, true)
KERV_ROW_STEP(doubleClickRow, ui::keys::MouseLeft2, true)
KERV_ROW_STEP(keyRow, ui::keys::EnterKey, true)
KERV_ROW_STEP(selectRow, ui::keys::DownKey, false)
#undef KERV_ROW_STEP

void ScriptedUser::selectTab(std::string_view tab) {
  Event e;
  {
    Lock lock(mutex_);
    const ControlState& t = actionable(tab);
    if (t.kind != ControlKind::Tab) throw StepFailed(t.name + " is not a tab");
    // The event goes to the parent sheet, not to the tab, with the tab's place among its siblings:
    // the third one sends 3. Hidden tabs are counted as well.
    int index = 0;
    for (const ControlState& c : currentLocked().controls) {
      if (c.kind != ControlKind::Tab || ui::nameKey(c.parent) != ui::nameKey(t.parent)) continue;
      ++index;
      if (c.name == t.name) break;
    }
    e.kind = EventKind::TabChanged;
    e.control = t.parent;
    e.edits.push_back({t.parent, std::nullopt, index});
  }
  send({std::move(e)});
}

void ScriptedUser::sendKey(int key) {
  {
    Lock lock(mutex_);
    checkCanAct();
  }
  send({Event::alertKey(key)});
}

// Only asks for the closing. The window stays in windows_ until the program reports it through
// windowClosed, so a procedure that refuses keeps it current.
void ScriptedUser::close() {
  {
    Lock lock(mutex_);
    checkCanAct();
  }
  send({Event::window(EventKind::CloseWindow)});
}

// Returns the oldest unanswered message box and leaves it queued; answer takes it off. Pruning
// inside the condition keeps an already answered box from ending the wait.
ui::Message ScriptedUser::expectMessage(Ms given) {
  Lock lock(mutex_);
  const bool arrived = changed_.wait_for(lock, limit(given), [&] {
    prune();
    return !messages_.empty();
  });
  if (!arrived) {
    lock.unlock();
    fail("no message box appeared");
  }
  return messages_.front()->message();
}

void ScriptedUser::answer(ui::Button button) {
  {
    Lock lock(mutex_);
    prune();
    if (messages_.empty()) throw StepFailed("no message box to answer\n" + screenLocked());
    auto q = messages_.front();
    // Refuses a button the box does not show; the box then stays queued and can still be answered.
    if ((q->message().buttons & button) == 0) {
      throw StepFailed(std::string("the message box has no button ") + ui::buttonName(button) +
                       "\n" + screenLocked());
    }
    messages_.pop_front();
    q->answer(button);
  }
  // Settles after the lock is released, because the answered procedure goes on and reports its
  // windows.
  settle();
}

bool ScriptedUser::messagePending() const {
  std::lock_guard lock(mutex_);
  return std::any_of(messages_.begin(), messages_.end(),
                     [](const auto& q) { return !q->answered(); });
}

int ScriptedUser::expectPreview(Ms given) {
  std::shared_ptr<ui::PreviewQuestion> q;
  {
    Lock lock(mutex_);
    const bool arrived = changed_.wait_for(lock, limit(given), [&] {
      prune();
      return !previews_.empty();
    });
    if (!arrived) {
      lock.unlock();
      fail("no report preview appeared");
    }
    // The shared pointer keeps the question alive, so its pages can be counted outside the lock.
    q = previews_.front();
  }
  return q->pageCount();
}

std::string ScriptedUser::previewTitle() const {
  std::lock_guard lock(mutex_);
  if (previews_.empty()) throw StepFailed("no report preview\n" + screenLocked());
  return previews_.front()->title();
}

std::vector<std::string> ScriptedUser::previewTexts(int page) const {
  std::vector<std::string> texts;
  for (report::TextItem& item : previewTextItems(page)) texts.push_back(std::move(item.text));
  return texts;
}

std::vector<report::TextItem> ScriptedUser::previewTextItems(int page) const {
  std::shared_ptr<ui::PreviewQuestion> q;
  {
    std::lock_guard lock(mutex_);
    if (previews_.empty()) throw StepFailed("no report preview\n" + screenLocked());
    q = previews_.front();
  }
  std::vector<report::TextItem> texts;
  for (const report::Item& item : q->page(page).items) {
    // Keeps just the text items, in the order of the page; items of other kinds are skipped.
    if (const auto* t = std::get_if<report::TextItem>(&item)) texts.push_back(*t);
  }
  return texts;
}

bool ScriptedUser::previewPending() const {
  std::lock_guard lock(mutex_);
  return std::any_of(previews_.begin(), previews_.end(),
                     [](const auto& q) { return !q->answered(); });
}

// The preview leaves the queue before it is answered, and the answer is given without mutex_, so
// the procedure can report what it does next. closePreview takes the same steps with the other
// answer.
void ScriptedUser::print() {
  std::shared_ptr<ui::PreviewQuestion> q;
  {
    std::lock_guard lock(mutex_);
    if (previews_.empty()) throw StepFailed("no report preview\n" + screenLocked());
    q = previews_.front();
    previews_.pop_front();
  }
  q->answer(ui::PreviewAnswer::Print);
  settle();
}

void ScriptedUser::closePreview() {
  std::shared_ptr<ui::PreviewQuestion> q;
  {
    std::lock_guard lock(mutex_);
    if (previews_.empty()) throw StepFailed("no report preview\n" + screenLocked());
    q = previews_.front();
    previews_.pop_front();
  }
  q->answer(ui::PreviewAnswer::Close);
  settle();
}

// Answers are used up in the order they were preset, one for each file dialog, so preset them
// before the step that opens the dialog.
void ScriptedUser::presetFile(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  presetFiles_.push_back(std::move(path));
}

std::vector<ui::FileDialog> ScriptedUser::fileDialogs() const {
  std::lock_guard lock(mutex_);
  return fileDialogs_;
}

// Unlike the file answers, this code is not used up: openWithProgram returns it until another is
// preset.
void ScriptedUser::presetOpenResult(int code) {
  std::lock_guard lock(mutex_);
  openResult_ = code;
}

std::vector<std::string> ScriptedUser::openedFiles() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

bool ScriptedUser::halted() const {
  std::lock_guard lock(mutex_);
  return halted_;
}

void ScriptedUser::windowOpened(const ui::WindowSnapshot& window) {
  std::lock_guard lock(mutex_);
  windows_[window.id] = window;
  changed_.notify_all();
}

void ScriptedUser::windowChanged(const ui::WindowSnapshot& window) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(window.id);
  // Snapshots may arrive out of order: with version 7 stored, a late version 5 is dropped. A
  // change for a window already closed is ignored as well, so it does not bring the window back.
  if (it != windows_.end() && it->second.version <= window.version) it->second = window;
  changed_.notify_all();
}

void ScriptedUser::windowClosed(ui::WindowId window) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  if (current_ == window) {
    // The parent becomes current if it is still open, otherwise no window is. This has to be read
    // before the entry is erased.
    current_ = windows_.contains(it->second.parent) ? it->second.parent : 0;
    typed_.clear();
  }
  windows_.erase(it);
  changed_.notify_all();
}

// Just queues the question and returns; the reply comes later, when the script calls answer.
void ScriptedUser::ask(std::shared_ptr<ui::MessageQuestion> question) {
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(question));
  changed_.notify_all();
}

void ScriptedUser::preview(std::shared_ptr<ui::PreviewQuestion> question) {
  std::lock_guard lock(mutex_);
  previews_.push_back(std::move(question));
  changed_.notify_all();
}

// File dialogs are answered at once, without waiting for a step: with the next preset path, or
// with no path when none is left. Each dialog is recorded first, so fileDialogs can show what was
// asked.
void ScriptedUser::pickFile(std::shared_ptr<ui::FileQuestion> question) {
  std::optional<std::string> answer;
  {
    std::lock_guard lock(mutex_);
    fileDialogs_.push_back(question->dialog());
    if (!presetFiles_.empty()) {
      answer = std::move(presetFiles_.front());
      presetFiles_.pop_front();
    }
  }
  question->answer(std::move(answer));
}

// Nothing is opened: the path is recorded for openedFiles and the preset code is returned.
int ScriptedUser::openWithProgram(const std::string& path) {
  std::lock_guard lock(mutex_);
  opened_.push_back(path);
  return openResult_;
}

void ScriptedUser::applicationHalted() {
  std::lock_guard lock(mutex_);
  halted_ = true;
  changed_.notify_all();
}

}  // namespace kerv::headless
