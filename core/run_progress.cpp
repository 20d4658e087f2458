/*
 * The returned callback holds the manager by reference, so the manager must outlive it.
 */
#include "core/run_progress.h"

#include <memory>
#include <string>

#include "platform/ui/window.h"

namespace kerv::core {

RunProgress WindowRunProgress(ui::WindowManager& manager, ui::VarRef status, ui::VarRef percent,
                              std::size_t eventEvery) {
  // Copies of the callback share this one count, since std::function copies what it holds.
  auto calls = std::make_shared<std::size_t>(0);
  return [&manager, status, percent, eventEvery, calls](std::string_view text, int done) {
    status.set(ui::Value(std::string(text)));
    const bool moved = ui::VarRef::numberOf(percent.get()) != done;
    percent.set(ui::Value(static_cast<double>(done)));
    // eventEvery must not be 0; with 50, calls 50, 100 and so on take the pending events.
    if (++*calls % eventEvery == 0) {
      manager.window().display();
      manager.ProcessPending();
    } else if (moved) {
      manager.window().display();
    }
  };
}

}  // namespace kerv::core
