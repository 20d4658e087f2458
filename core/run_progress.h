#pragma once
// The progress of a long run shown in its window: each report of the run writes its status
// line and its percentage (the window's progress bar) into the window's fields; the window is
// shown again when the percentage moves, and every `eventEvery` reports it is shown and takes
// its pending events, so that it stays alive through a run of many rows.
//
//   run.progress = core::WindowRunProgress(*this, LOC.CUENTA, LOC.TREG);
#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/ui/value.h"
#include "platform/ui/window_manager.h"

namespace kerv::core {

using RunProgress = std::function<void(std::string_view status, int percent)>;

RunProgress WindowRunProgress(ui::WindowManager& manager, ui::VarRef status, ui::VarRef percent,
                              std::size_t eventEvery = 50);

}  // namespace kerv::core
