#pragma once
// A tab of a sheet holding an entry: the tab with its caption, then the entry with its prompt
// inside it, secured. The lists of the browse windows locate by such an entry (AddLocator) and
// take the order of the tab shown (AddSortOrder with the tab); the lists of marked rows
// declare theirs with core::LocatorTabs.
#include <string>

#include "core/locator_tabs.h"
#include "platform/ui/value.h"
#include "platform/ui/window.h"

namespace kerv::core {

ui::Control& declareTabEntry(ui::Window& window, const LocatorTab& tab, ui::VarRef value,
                             const std::string& sheet = "?CURRENTTAB");

}  // namespace kerv::core
