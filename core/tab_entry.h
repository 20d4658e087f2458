#pragma once
// A tab of a sheet holding an entry: the tab with its caption, then the entry with its prompt
// inside it, secured. The lists of the browse windows locate by such an entry (AddLocator) and
// take the order of the tab shown (AddSortOrder with the tab); the lists of marked rows
// declare theirs with core::LocatorTabs, which declares each so.
#include <cstddef>
#include <string>
#include <utility>

#include "platform/ui/value.h"
#include "platform/ui/window.h"

namespace kerv::core {

// A tab of a sheet holding the entry that locates a row of a list.
struct LocatorTab {
  std::string tab;
  std::string caption;
  std::string entry;
  std::string prompt;
  std::string picture;
  std::size_t width = std::string::npos;  // the located field and the typed text cut to it
};

// The tabs the lists of third parties' documents locate by: the third party ("Por Tercero")
// and its name ("Por Razon Social", the caption some windows end with a blank).
inline LocatorTab thirdPartyTab(std::string tab, std::size_t width = std::string::npos) {
  return {std::move(tab), "Por Tercero", "?LOC:IDTERCERO", "Tercero :", "@s20", width};
}
inline LocatorTab companyNameTab(std::string tab, std::string picture,
                                 std::size_t width = std::string::npos,
                                 std::string caption = "Por Razon Social") {
  return {std::move(tab),   std::move(caption), "?LOC:RAZONSOCIAL",
          "Razon Social :", std::move(picture), width};
}

ui::Control& declareTabEntry(ui::Window& window, const LocatorTab& tab, ui::VarRef value,
                             const std::string& sheet = "?CURRENTTAB");

}  // namespace kerv::core
