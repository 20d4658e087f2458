#include "deferred/entry_lookup.h"

#include "platform/types/text.h"
#include "platform/ui/request.h"

namespace kerv::deferred {

bool CheckEntryLookup(kerv::ui::Window& window, std::string_view entry, bool required,
                      const EntryLookup& lookup) {
  window.update(entry);
  const bool blank = kerv::clipView(window.control(entry).text()).empty();
  if ((blank && !required) || lookup.found()) {
    window.display();  // what the row read shows beside the entry
    return true;
  }
  if (lookup.lookup() == kerv::ui::RequestCompleted) {
    lookup.takePicked();
    window.display();
    return true;
  }
  window.setFocus(entry);
  window.display();
  return false;
}

}  // namespace kerv::deferred
