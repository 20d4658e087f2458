/*
 * Shows the progress of a long run inside its window and lets the user cancel it. The run calls
 * restart with its total, then row for each counted item or step for a text alone; both first let
 * cycle handle waiting events, and a false answer tells the run to stop.
 */
#include "core/progress_window.h"

#include <algorithm>

#include "platform/ui/request.h"

namespace kerv::core {
namespace {

// How often a busy run lets the screen follow its progress: often enough to look live, seldom
// enough that a run of many thousand rows does not spend its time repainting.
constexpr auto kRepaintEvery = std::chrono::milliseconds(40);

}  // namespace

ProgressWindow::ProgressWindow(ui::WindowManager& manager, std::string cancelText)
    : manager_(manager) {
  ui::Window& w = manager_.window();
  w.progress(std::string(kProgressThermometer), 0, 100);
  w.string(std::string(kProgressText), text_);
  w.string(std::string(kProgressPercent), percent_);
  w.button(std::string(kProgressCancel), std::move(cancelText));
}

void ProgressWindow::restart(std::int64_t total) {
  count_ = 0;
  total_ = total;
  show();
}

bool ProgressWindow::row(std::string_view text) {
  // A run already cancelled returns before the row is counted or shown.
  if (!cycle()) return false;
  ++count_;
  text_ = std::string(text);
  show();
  return !cancelled();
}

bool ProgressWindow::step(std::string_view text) {
  if (!cycle()) return false;
  text_ = std::string(text);
  ui::Window& w = manager_.window();
  w.display(kProgressText);
  return !cancelled();
}

bool ProgressWindow::cycle() {
  ui::Window& w = manager_.window();
  while (!manager_.closing() && w.poll()) manager_.TakeEvent();
  const auto now = std::chrono::steady_clock::now();
  // Calls 10 ms apart publish about once in four; the events are still handled on every call.
  if (now - lastShown_ >= kRepaintEvery) {
    lastShown_ = now;
    w.publish();
  }
  return !cancelled();
}

bool ProgressWindow::cancelled() const {
  // A window closing with the completed response has finished normally, so it does not count as
  // cancelled.
  return manager_.closing() && manager_.Response != ui::RequestCompleted;
}

void ProgressWindow::show() {
  // Row 7 of 30 gives 700 / 30 = 23. A total of 0 shows 0, and rows beyond the total stay at 100.
  const std::int64_t percent =
      total_ > 0 ? std::clamp<std::int64_t>(count_ * 100 / total_, 0, 100) : 0;
  percent_ = std::to_string(percent) + " %";
  ui::Window& w = manager_.window();
  w.control(kProgressThermometer).progress(static_cast<int>(percent));
  w.display(kProgressText);
  w.display(kProgressPercent);
}

}  // namespace kerv::core
