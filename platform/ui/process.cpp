/*
 * Runs a job over rows: Run() calls Step() until it returns false or the manager is closing, and
 * each step reads a row, counts it, hands it to the overridable TakeRecord() and updates the
 * progress. Init() or InitOneRow() must come first, as Step() returns false without a reader.
 */
#include "platform/ui/process.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/ui/window.h"
#include "platform/ui/window_manager.h"

namespace kerv::ui {

void ProcessClass::Init(Reader next, std::int64_t total) {
  next_ = std::move(next);
  total_ = total;
  processed_ = 0;
  stopped_ = false;
}

void ProcessClass::InitOneRow() {
  auto given = std::make_shared<bool>(false);
  Init([given] { return std::exchange(*given, true) ? 1 : 0; }, 1);
}

void ProcessClass::SetProgress(Window& window, std::string_view bar, std::string_view percent) {
  window_ = &window;
  bar_ = bar;
  percent_ = percent;
  window.control(bar_).range(0, 100);
}

Level ProcessClass::TakeRecord() { return Level::Benign; }

bool ProcessClass::Step() {
  if (stopped_ || !next_ || next_() != 0) return false;
  ++processed_;
  if (TakeRecord() == Level::Notify) stopped_ = true;
  showProgress();
  return true;
}

std::int64_t ProcessClass::Run(WindowManager& manager, int turn) {
  turn = std::max(turn, 1);
  const std::int64_t before = processed_;
  while (!manager.closing()) {
    if (!Step()) break;
    // With a turn of 3, events are taken after rows 3, 6 and 9 of this run, whatever earlier runs
    // counted.
    if ((processed_ - before) % turn == 0) manager.ProcessPending();
  }
  manager.ProcessPending();
  return processed_ - before;
}

void ProcessClass::showProgress() {
  if (!window_) return;
  // 50 of 200 rows give 25; a total of 0 shows 0, and a count past the total stays at 100.
  const std::int64_t pct =
      total_ > 0 ? std::clamp<std::int64_t>(processed_ * 100 / total_, 0, 100) : 0;
  window_->control(bar_).progress(static_cast<int>(pct));
  if (!percent_.empty()) window_->control(percent_).setText(std::to_string(pct) + " %");
}

}  // namespace kerv::ui
