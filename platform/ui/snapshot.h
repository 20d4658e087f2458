#pragma once
// Plain copies of a window's state, made on the procedure thread and handed to front ends.
// They hold no reference into the model, so a front end may keep and read them on any thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/cell_colors.h"
#include "platform/ui/events.h"
#include "platform/ui/row_list.h"

namespace kerv::ui {

enum class ControlKind {
  Prompt,  // static text
  String,  // a variable shown read-only through its picture
  Entry,   // one-line input bound to a variable through a picture
  Text,    // multi-line input
  Choice,  // list of entries to pick one ("Pagar|Cobrar"), dropped down or open
  Button,
  Check,   // check box
  Option,  // option group; its radios are the controls inside it
  Radio,
  Sheet,  // tabbed sheet; its tabs are the controls inside it
  Tab,
  List,      // rows in columns
  Progress,  // progress bar
  Menu,
  MenuItem,
  Image,
  Region,  // an area that only takes events
  Group,   // group box around other controls
};

const char* kindName(ControlKind kind);

enum class Align { Left, Center, Right };

struct Column {
  std::string title;
  int width = 0;  // in the window's units
  std::string picture;
  Align align = Align::Left;
  bool icon = false;    // the column shows its cell's icon beside (or instead of) the text
  bool hidden = false;  // kept in the list (its cells, the export) but not shown
};

struct ControlState {
  ControlKind kind = ControlKind::Prompt;
  std::string name;    // as declared, e.g. "?LOC:N_ORDEN"
  std::string text;    // caption of prompts, buttons, tabs, checks; value of entries
  std::string prompt;  // label shown before an entry or list, "Nro Orden :"
  std::string picture;
  std::string icon;
  std::string parent;  // the tab, sheet, option group, menu or group holding it; "" top level
  bool enabled = true;
  bool hidden = false;
  bool readOnly = false;
  bool dropDown = true;  // choice lists
  Align align = Align::Left;
  std::vector<std::string> entries;  // choice list entries
  int selected = 0;  // 1-based: choice entry, list row, sheet tab, option radio; 0 none
  bool checked = false;
  std::vector<Column> columns;  // lists
  std::shared_ptr<const RowList> rows;
  std::vector<std::string> icons;         // lists: icon files, numbered from 1
  int low = 0, high = 100, progress = 0;  // progress bars
};

struct WindowSnapshot {
  WindowId id = 0;
  WindowId parent = 0;        // the window this one was opened over on the same thread
  std::uint64_t thread = 0;   // the procedure thread owning the window
  std::uint64_t version = 0;  // grows with every change
  std::string title;
  std::string icon;
  Geometry geometry;
  std::string focus;                   // control with the focus
  std::vector<int> alerts;             // keys the window wants to hear as AlertKey events
  std::vector<ControlState> controls;  // in window order

  const ControlState* control(std::string_view name) const;  // letter case ignored
  // Hidden, or inside a hidden control or a tab not shown (a tab's own heading shows while
  // its sheet does).
  bool concealed(const ControlState& c) const;
};

}  // namespace kerv::ui
