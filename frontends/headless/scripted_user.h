#pragma once
// The scripted user: a front end for tests and batch runs that acts as a person at the screen
// would, one step at a time.
//
//   headless::ScriptedUser user;                 // the process's front end while it lives
//   auto run = user.start([] { KERV_WINCONTCIG(); return GLOBALRESPONSE; });
//   user.waitWindow("Contabilizacion de Ordenes de Egreso");
//   user.set("?GLO:MES", "05");                  // typed, then the field is left
//   user.press("?OkButton");
//   ui::Message m = user.expectMessage();        // text, caption, icon, buttons, default
//   user.answer(ui::No);
//   user.close();
//   EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
//
// Determinism: every step that acts waits until every procedure thread waits for the user
// again (in its event loop with nothing pending, or on a question) or has ended, so the next
// step reads a settled screen. A step that waits longer than its limit throws StepFailed,
// whose text shows the screen: the current window, its controls and the open questions.
//
// The current window is the one the last waitWindow() found (or switchTo() chose); when it
// closes, the window it was opened over becomes current. Acting on a window that is covered
// by another window of its thread, or while its thread waits on a message box, fails.
// Controls can be acted on only when enabled and visible (not hidden, not on a tab not shown).
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/report/page.h"
#include "platform/ui/front_end.h"
#include "platform/ui/thread.h"

namespace kerv::headless {

using Ms = std::chrono::milliseconds;

class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A procedure the scripted user started on a thread of its own.
class Started {
 public:
  bool finished() const { return thread_ && thread_->finished(); }
  std::uint64_t thread() const { return thread_ ? thread_->number() : 0; }

 private:
  friend class ScriptedUser;
  std::shared_ptr<const ui::ProcedureThread> thread_;
  std::shared_ptr<std::optional<int>> result_;
};

class ScriptedUser : public ui::FrontEnd {
 public:
  explicit ScriptedUser(Ms stepLimit = Ms(5000));
  ~ScriptedUser() override;  // closes every procedure, joins their threads

  // Starts a procedure (any callable; one returning a number gives waitReturn() its result).
  template <class F>
  Started start(F procedure, std::size_t stackSize = 0) {
    Started s;
    s.result_ = std::make_shared<std::optional<int>>();
    s.thread_ = ui::start(
        [procedure, result = s.result_]() mutable {
          if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            procedure();
          } else {
            *result = static_cast<int>(procedure());
          }
        },
        stackSize);
    remember(s);
    return s;
  }
  // Waits for the procedure to end; its result (0 for a procedure without one). What the
  // procedure threw is thrown here.
  int waitReturn(const Started& procedure, Ms limit = Ms(0));
  // Waits until every procedure thread waits for the user.
  void settle(Ms limit = Ms(0));

  // Windows. Titles match exactly (or by their beginning with waitWindowStartingWith).
  ui::WindowSnapshot waitWindow(std::string_view title, Ms limit = Ms(0));
  ui::WindowSnapshot waitWindowStartingWith(std::string_view prefix, Ms limit = Ms(0));
  void switchTo(const Started& procedure);  // its thread's newest window becomes current
  bool windowOpen(std::string_view title) const;
  std::vector<std::string> openTitles() const;  // in opening order
  ui::WindowSnapshot window() const;            // the current window as last shown

  // Reading the current window's controls (names ignore letter case).
  std::string title() const;
  std::string text(std::string_view control) const;
  bool enabled(std::string_view control) const;
  bool hidden(std::string_view control) const;
  bool visible(std::string_view control) const;  // not hidden, and on a shown tab
  bool checked(std::string_view control) const;
  int selected(std::string_view control) const;  // entry, row, tab or radio; 1-based
  std::string focus() const;
  std::size_t rowCount(std::string_view list) const;
  std::vector<std::vector<std::string>> rows(std::string_view list) const;  // as shown
  std::string cell(std::string_view list, std::size_t row, std::size_t column) const;
  int icon(std::string_view list, std::size_t row, std::size_t column) const;
  ui::CellColors colors(std::string_view list, std::size_t row, std::size_t column) const;

  // Acting on the current window.
  void type(std::string_view control, std::string_view text);  // typed, field not left
  // Entries: typed and the field left, which the toolkit reports as the entry's Accepted
  // event (key code TabKey). Choice lists: the entry with that text is chosen (Accepted).
  // Option groups: the radio with that text or name is chosen (Accepted).
  void set(std::string_view control, std::string_view text);
  void check(std::string_view control, bool on);                // Accepted
  void press(std::string_view control);                         // Accepted, MouseLeft
  void clickRow(std::string_view list, std::size_t row);        // NewSelection, Accepted MouseLeft
  void doubleClickRow(std::string_view list, std::size_t row);  // ..., Accepted MouseLeft2
  void keyRow(std::string_view list, std::size_t row);          // ..., Accepted EnterKey
  void selectRow(std::string_view list, std::size_t row);       // NewSelection only
  void selectTab(std::string_view tab);                         // TabChanged on its sheet
  void sendKey(int key);                                        // AlertKey
  void close();                                                 // CloseWindow
  void post(ui::Event event);                                   // any event, then settle
  // A press whose run may take longer than a step: waits up to `limit` for it to come back.
  void press(std::string_view control, Ms limit);
  // A click a desktop sends while a run keeps its thread busy: the button's Accepted event
  // posted to the newest open window of that title, without waiting for its thread. False
  // when no such window is open (yet).
  bool clickWhileBusy(std::string_view title, std::string_view button);

  // Message boxes, oldest first.
  ui::Message expectMessage(Ms limit = Ms(0));
  void answer(ui::Button button);
  bool messagePending() const;

  // Report previews.
  int expectPreview(Ms limit = Ms(0));  // its page count
  std::string previewTitle() const;
  std::vector<std::string> previewTexts(int page) const;  // page 0-based, text items in order
  std::vector<report::TextItem> previewTextItems(int page) const;  // with their places
  bool previewPending() const;
  void print();
  void closePreview();

  // File dialogs take the preset answers in order (nullopt: cancelled); none left: cancelled.
  void presetFile(std::optional<std::string> path);
  std::vector<ui::FileDialog> fileDialogs() const;

  // Opening files with their program is recorded; the shell code returned can be preset.
  void presetOpenResult(int code);
  std::vector<std::string> openedFiles() const;

  bool halted() const;         // a procedure ended the application from a halt message
  std::string screen() const;  // what the screen shows, as StepFailed reports it

  // ui::FrontEnd
  void windowOpened(const ui::WindowSnapshot& window) override;
  void windowChanged(const ui::WindowSnapshot& window) override;
  void windowClosed(ui::WindowId window) override;
  void ask(std::shared_ptr<ui::MessageQuestion> question) override;
  void preview(std::shared_ptr<ui::PreviewQuestion> question) override;
  void pickFile(std::shared_ptr<ui::FileQuestion> question) override;
  int openWithProgram(const std::string& path) override;
  void applicationHalted() override;

 private:
  using Lock = std::unique_lock<std::mutex>;
  Ms limit(Ms given) const { return given.count() > 0 ? given : stepLimit_; }
  [[noreturn]] void fail(const std::string& what) const;
  std::string screenLocked() const;
  void remember(const Started& s);
  void throwFailures();  // rethrows what a started procedure threw
  void prune();          // drops questions answered elsewhere; lock held
  const ui::WindowSnapshot& currentLocked() const;
  const ui::ControlState& controlLocked(std::string_view name) const;
  ui::Cell shownCell(std::string_view list, std::size_t row, std::size_t column) const;
  // The current window and a control on it the user can act on.
  const ui::ControlState& actionable(std::string_view name) const;
  void checkCanAct() const;  // lock held
  void send(std::vector<ui::Event> events, Ms limit = Ms(0));
  ui::WindowSnapshot waitWindowMatching(std::string_view title, bool prefix, Ms limit);

  const Ms stepLimit_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<ui::WindowId, ui::WindowSnapshot> windows_;
  ui::WindowId current_ = 0;
  std::vector<ui::Edit> typed_;
  std::deque<std::shared_ptr<ui::MessageQuestion>> messages_;
  std::deque<std::shared_ptr<ui::PreviewQuestion>> previews_;
  std::deque<std::optional<std::string>> presetFiles_;
  std::vector<ui::FileDialog> fileDialogs_;
  std::vector<std::string> opened_;
  int openResult_ = 42;
  bool halted_ = false;
  std::vector<Started> started_;
};

}  // namespace kerv::headless
