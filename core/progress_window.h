#pragma once
// The progress window of a report: a thermometer, a text line, a percentage text and a Cancel
// button that cancels the report. The report's main loops call row() for each row they
// handle, inner loops cycle(): both let the window's pending events be taken (so Cancel is
// heard at once) and let the screen follow, while the run goes on without waiting.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/window.h"
#include "platform/ui/window_manager.h"

namespace kerv::core {

inline constexpr std::string_view kProgressThermometer = "?Progress:Thermometer";
inline constexpr std::string_view kProgressText = "?Progress:UserString";
inline constexpr std::string_view kProgressPercent = "?Progress:PctText";
inline constexpr std::string_view kProgressCancel = "?Progress:Cancel";

class ProgressWindow {
 public:
  // Declares the controls on the manager's window (its title is the window's title).
  ProgressWindow(ui::WindowManager& manager, std::string cancelText);

  // A new main loop of `total` rows: the count starts again at 0.
  void restart(std::int64_t total);
  // One row of a main loop: one event-loop cycle, the count raised, the row text shown, the
  // thermometer and the percentage set to count × 100 / total. False once cancelled.
  bool row(std::string_view text);
  // A step of the row at hand: one event-loop cycle and its text shown; the count stays.
  // False once cancelled.
  bool step(std::string_view text);
  // One event-loop cycle. False once the report is cancelled (or the window closes).
  bool cycle();

  bool cancelled() const;
  std::int64_t count() const { return count_; }
  std::int64_t total() const { return total_; }

 private:
  void show();

  ui::WindowManager& manager_;
  std::string text_, percent_;
  std::int64_t count_ = 0, total_ = 0;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace kerv::core
