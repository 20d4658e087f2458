#pragma once
// One control of a window model. Setters return the control so a declaration reads as one
// line: w.entry("?LOC:N_ORDEN", LOC.N_ORDEN, "@s20").prompt("Nro Orden :").inside("?TAB1");
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rows.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/value.h"

namespace kerv::ui {

class Window;

class Control {
 public:
  Control(Window& window, ControlKind kind, std::string name);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return s_.name; }
  ControlKind kind() const { return s_.kind; }
  const ControlState& state() const { return s_; }

  // Text: caption of prompts, buttons, tabs and checks; the shown value of entries. Setting
  // an entry's text is as if the user typed it: update() then copies it into the variable.
  const std::string& text() const { return s_.text; }
  Control& setText(std::string text);
  Control& prompt(std::string text);
  Control& picture(std::string picture);
  Control& icon(std::string file);
  Control& align(Align a);
  Control& inside(std::string parent);  // tab, sheet, option group, menu or group box

  bool enabled() const { return s_.enabled; }
  Control& enable(bool on = true);
  Control& disable() { return enable(false); }
  bool hidden() const { return s_.hidden; }
  Control& hide(bool on = true);
  Control& unhide() { return hide(false); }
  // Disables (hides) the control for good: a later enable (unhide) leaves it so. This is how
  // a user's rights keep a control from him whatever the window does with it afterwards.
  Control& keepDisabled();
  Control& keepHidden();
  bool keptDisabled() const { return keptDisabled_; }
  bool keptHidden() const { return keptHidden_; }
  // A control whose use the user's rights decide (core/security.h), said where it is declared.
  Control& secure() {
    secured_ = true;
    return *this;
  }
  bool secured() const { return secured_; }
  bool readOnly() const { return s_.readOnly; }
  Control& setReadOnly(bool on = true);

  // Choice lists: entries written "Pagar|Cobrar".
  Control& entries(std::string_view list);
  Control& dropDown(bool on);
  // Chosen entry, row, tab or radio (1-based, 0 none). Lists keep it within their rows.
  int selected() const { return s_.selected; }
  Control& select(int index);
  // Check boxes.
  bool checked() const { return s_.checked; }
  Control& check(bool on);
  Control& values(Value on, Value off);  // what the variable holds when checked / not
  // Radios: what the option group's variable holds when the radio is chosen (its text when
  // not given).
  Control& value(Value v);
  Value radioValue() const;

  // Lists.
  Control& columns(std::vector<Column> columns);
  Control& from(RowSource rows);
  Control& icons(std::vector<std::string> files);
  std::size_t rowCount() const { return s_.rows ? s_.rows->size() : 0; }
  const Row* row(std::size_t index) const;  // 1-based, as shown at the last display

  // Progress bars.
  Control& range(int low, int high);
  Control& progress(int value);

  Control& bind(VarRef var);
  const VarRef& variable() const { return var_; }

  // Copies the variable (or the row source) into the control; copies the control back into
  // the variable when the control was changed since it was last displayed.
  void display();
  void update();
  bool changed() const { return changed_; }

  // A value the user changed (applied from an event's edits).
  void applyEdit(const Edit& edit);

 private:
  friend class Window;
  void touch();
  void displayRows();
  bool inputKind() const;

  Window& window_;
  ControlState s_;
  VarRef var_;
  RowSource rows_;
  bool rowsStale_ = false;  // the rows shown must all be taken again from the source
  Value on_ = 1.0, off_ = 0.0;
  Value radioValue_ = std::string();
  bool changed_ = false;
  bool keptDisabled_ = false;
  bool keptHidden_ = false;
  bool secured_ = false;
};

}  // namespace kerv::ui
