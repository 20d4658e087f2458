#pragma once
// The insert, change and delete buttons of the browses of deferred charges ("?Insert:3",
// "?Change:3", "?Delete:3" of the charges, "?Insert", "?Change", "?Delete" of their items)
// follow the user's rights on the procedure: when he has any (a rights sum not 0), each is
// hidden without its right (VEK::A_ADI, VEK::A_MOD, VEK::A_BOR).
#include <cstdint>

#include "platform/ui/window.h"

namespace kerv::deferred {

void ApplyUpdateButtonRights(kerv::ui::Window& window, std::uint8_t rightsSum);

}  // namespace kerv::deferred
