/*
 * Declares the tab first, then the secured entry that names it as its container; the tab's width
 * is not applied here.
 */
#include "core/tab_entry.h"

namespace kerv::core {

ui::Control& declareTabEntry(ui::Window& window, const LocatorTab& tab, ui::VarRef value,
                             const std::string& sheet) {
  window.tab(tab.tab, tab.caption, sheet);
  return window.entry(tab.entry, std::move(value), tab.picture)
      .prompt(tab.prompt)
      .inside(tab.tab)
      .secure();
}

}  // namespace kerv::core
