#pragma once
// The insert, change and delete buttons of the browses of deferred charges: those of the
// charges ("?Insert:3", "?Change:3", "?Delete:3") and those of their items ("?Insert",
// "?Change", "?Delete"), each declared secured, and shown by the user's rights on the
// procedure: when he has any (a rights sum not 0), each is hidden without its right (VEK::A_ADI,
// VEK::A_MOD, VEK::A_BOR).
#include <cstdint>
#include <string_view>

#include "platform/ui/browse.h"
#include "platform/ui/window.h"

namespace kerv::deferred {

inline const kerv::ui::BrowseBase::UpdateButtons kChargeButtons{"?Insert:3", "?Change:3",
                                                                "?Delete:3"};
inline const kerv::ui::BrowseBase::UpdateButtons kItemButtons{"?Insert", "?Change", "?Delete"};

struct UpdateLabels {
  const char* insert = "&Insertar";
  const char* change = "&Cambiar";
  const char* remove = "&Borrar";
};

// The three buttons, secured, inside `parent` when one is named.
void DeclareUpdateButtons(kerv::ui::Window& window,
                          const kerv::ui::BrowseBase::UpdateButtons& names,
                          const UpdateLabels& labels = {}, std::string_view parent = {});

// The charges' buttons open the browse's form-call `chargeForm`, the items' `itemForm`; a
// window opened to view only (`request`) has them open nothing.
void UseUpdateButtons(int request, kerv::ui::BrowseBase& charges, int chargeForm,
                      kerv::ui::BrowseBase& items, int itemForm);

void ApplyUpdateButtonRights(kerv::ui::Window& window, std::uint8_t rightsSum);

}  // namespace kerv::deferred
