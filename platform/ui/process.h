#pragma once
// A process over rows: each row read goes to TakeRecord(), and the window's progress bar (and
// a percentage text, "37 %") follows the count. Reports run their whole work inside the
// record step of a one-row process.
//
//   ProcessClass process;
//   process.Init([&] { return SVV.next(); }, SVV.records());   // after SVV.setFilter(...)
//   process.SetProgress(window, "?Progress:Thermometer", "?Progress:PctText");
//   process.Run(manager);   // stops early when the window closes (its Cancel button)
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/request.h"

namespace kerv::ui {

class Window;
class WindowManager;

class ProcessClass {
 public:
  // Reads the next row into its buffer: 0 a row was read, anything else the end.
  using Reader = std::function<int()>;

  virtual ~ProcessClass() = default;
  void Init(Reader next, std::int64_t total = 0);
  // A process over exactly one row (the row the caller has in its buffer).
  void InitOneRow();
  void SetProgress(Window& window, std::string_view bar, std::string_view percentText = "");

  // The step per row; Level::Notify stops the process after this row.
  virtual Level TakeRecord();

  // Reads and takes one row; false at the end or once stopped.
  bool Step();
  // Takes every row; every `turn` rows the manager takes the window's pending events.
  // Stops when the window is closing. Returns the rows taken.
  std::int64_t Run(WindowManager& manager, int turn = 1);

  std::int64_t RecordsProcessed() const { return processed_; }
  std::int64_t RecordsToProcess() const { return total_; }

 private:
  void showProgress();

  Reader next_;
  std::int64_t total_ = 0;
  std::int64_t processed_ = 0;
  bool stopped_ = false;
  Window* window_ = nullptr;
  std::string bar_, percent_;
};

}  // namespace kerv::ui
