/*
 * Looks up controls in a copied window state and tells whether one can be seen, by climbing the
 * parent names from the control to the top level. Parents are held as names, not pointers, so each
 * step of the climb goes through control() again.
 */
#include "platform/ui/snapshot.h"

#include "platform/ui/window.h"

namespace kerv::ui {

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Prompt:
      return "prompt";
    case ControlKind::String:
      return "string";
    case ControlKind::Entry:
      return "entry";
    case ControlKind::Text:
      return "text";
    case ControlKind::Choice:
      return "choice";
    case ControlKind::Button:
      return "button";
    case ControlKind::Check:
      return "check";
    case ControlKind::Option:
      return "option";
    case ControlKind::Radio:
      return "radio";
    case ControlKind::Sheet:
      return "sheet";
    case ControlKind::Tab:
      return "tab";
    case ControlKind::List:
      return "list";
    case ControlKind::Progress:
      return "progress";
    case ControlKind::Menu:
      return "menu";
    case ControlKind::MenuItem:
      return "menu item";
    case ControlKind::Image:
      return "image";
    case ControlKind::Region:
      return "region";
    case ControlKind::Group:
      return "group";
  }
  return "control";
}

const ControlState* WindowSnapshot::control(std::string_view name) const {
  const std::string key = nameKey(name);
  for (const ControlState& c : controls) {
    if (nameKey(c.name) == key) return &c;
  }
  return nullptr;
}

bool WindowSnapshot::concealed(const ControlState& c) const {
  const ControlState* at = &c;
  // The limit of 32 levels ends the climb even if the parent names form a loop.
  for (int depth = 0; at && depth < 32; ++depth) {
    if (at->hidden) return true;
    if (at->parent.empty()) return false;
    const ControlState* parent = control(at->parent);
    if (!parent) return false;
    // c itself is let through, since a tab's heading shows even when another tab is selected.
    if (at != &c && at->kind == ControlKind::Tab && parent->kind == ControlKind::Sheet) {
      int index = 0;
      const std::string sheetKey = nameKey(parent->name);
      // Counts the sheet's tabs from 1 in window order, hidden ones too. With selected at 2, a
      // control inside the third tab gets index 3 and is concealed.
      for (const ControlState& t : controls) {
        if (t.kind != ControlKind::Tab || nameKey(t.parent) != sheetKey) continue;
        ++index;
        if (&t == at) break;
      }
      if (parent->selected != index) return true;
    }
    at = parent;
  }
  return false;
}

}  // namespace kerv::ui
