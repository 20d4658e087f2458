#include "deferred/browse_buttons.h"

#include <utility>

#include "outside/zunel/globals.h"

namespace kerv::deferred {

void ApplyUpdateButtonRights(kerv::ui::Window& window, std::uint8_t rightsSum) {
  if (rightsSum == 0) return;
  const std::pair<const char*, std::uint8_t> buttons[] = {
      {"?Insert:3", VEK::A_ADI}, {"?Insert", VEK::A_ADI},   {"?Change:3", VEK::A_MOD},
      {"?Change", VEK::A_MOD},   {"?Delete:3", VEK::A_BOR}, {"?Delete", VEK::A_BOR}};
  for (const auto& [button, right] : buttons) window.control(button).hide(right == 0);
}

}  // namespace kerv::deferred
