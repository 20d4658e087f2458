/*
 * Declares the insert, change and delete buttons of the two deferred charge lists, ties them to
 * their forms and hides them by the user's rights. The buttons must be declared before the rights
 * are applied, since that step looks them up by name.
 */
#include "deferred/browse_buttons.h"

#include <string>
#include <utility>

#include "outside/zunel/globals.h"
#include "platform/ui/request.h"

namespace kerv::deferred {

void DeclareUpdateButtons(kerv::ui::Window& window,
                          const kerv::ui::BrowseBase::UpdateButtons& names,
                          const UpdateLabels& labels, std::string_view parent) {
  for (const auto& [name, label] :
       {std::pair{names.insert, labels.insert}, std::pair{names.change, labels.change},
        std::pair{names.remove, labels.remove}}) {
    kerv::ui::Control& button = window.button(name, label).secure();
    if (!parent.empty()) button.inside(std::string(parent));
  }
}

void UseUpdateButtons(int request, kerv::ui::BrowseBase& charges, int chargeForm,
                      kerv::ui::BrowseBase& items, int itemForm) {
  // Returning here leaves both browses without update buttons, so neither list gets a form to
  // open.
  if (request == kerv::ui::ViewOnlyRequest) return;
  charges.SetUpdateButtons(kChargeButtons, chargeForm);
  items.SetUpdateButtons(kItemButtons, itemForm);
}

void ApplyUpdateButtonRights(kerv::ui::Window& window, std::uint8_t rightsSum) {
  // With no rights at all nothing is hidden. Otherwise each right rules the same button in both
  // lists: with only VEK::A_ADI set, both insert buttons stay and the other four are hidden.
  if (rightsSum == 0) return;
  for (const kerv::ui::BrowseBase::UpdateButtons* buttons : {&kChargeButtons, &kItemButtons}) {
    window.control(buttons->insert).hide(VEK::A_ADI == 0);
    window.control(buttons->change).hide(VEK::A_MOD == 0);
    window.control(buttons->remove).hide(VEK::A_BOR == 0);
  }
}

}  // namespace kerv::deferred
