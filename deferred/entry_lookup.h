#pragma once
// An entry of a form whose value must be a row of a looked-up table: accepted with a value
// (or required), the row is read; when it is missing the lookup opens with the select request
// and the picked value is taken. A lookup not completed refuses the accept: the focus goes
// back to the entry and the typed value stays.
#include <functional>
#include <string_view>

#include "platform/ui/window.h"

namespace kerv::deferred {

struct EntryLookup {
  std::function<bool()> found;       // reads the row of the entry's value
  std::function<int()> lookup;       // opens the lookup (select request); its response
  std::function<void()> takePicked;  // the picked row's value into the record
};

// True when the value is a row (or blank and not required) or was picked.
bool CheckEntryLookup(kerv::ui::Window& window, std::string_view entry, bool required,
                      const EntryLookup& lookup);

}  // namespace kerv::deferred
