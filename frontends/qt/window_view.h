#pragma once
// One window of the window layer shown as Qt widgets. It is built once from the first
// snapshot, laid out as a form (prompt and field rows, buttons in rows, lists and sheets
// across the width) and brought in step with every later snapshot control by control: only
// what changed since the last snapshot is touched, so the user's typing and the lists' scroll
// positions survive. What the user does goes back as events through the poster.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontends/qt/dialog_units.h"
#include "platform/ui/snapshot.h"

class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QShortcut;
class QTabWidget;
class QTableView;

namespace kerv::qt {

class RowsModel;

class WindowView : public QWidget {
  Q_OBJECT
 public:
  using Poster = std::function<void(ui::Event)>;

  WindowView(const ui::WindowSnapshot& snapshot, DialogUnits units, Poster poster,
             QWidget* parent = nullptr);

  // Brings the widgets in step with a newer snapshot of the window.
  void apply(const ui::WindowSnapshot& snapshot);
  const ui::WindowSnapshot& snapshot() const { return snapshot_; }

  // The place the user gave the window, reported with the next event.
  void setPlace(ui::Geometry place) { place_ = place; }
  // Posts an event with the values the user typed and did not post yet.
  void post(ui::Event event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shown {
    ui::ControlState state;
    QWidget* widget = nullptr;
    QLabel* label = nullptr;  // the prompt shown before the field
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    QTabWidget* tabs = nullptr;  // a tab: its sheet
    RowsModel* rows = nullptr;
    int index = 0;  // a tab or radio: 1-based place in its sheet or group
    bool dirty = false;
  };
  struct Item;

  Shown* find(std::string_view name);
  std::vector<const ui::ControlState*> childrenOf(std::string_view parent) const;
  void build();
  void buildMenus();
  QGridLayout* fill(QWidget* container, std::string_view parent);
  QWidget* make(const ui::ControlState& c, QWidget* container, bool& expands);
  // True when a list or a text lies in the container, at any depth: it grows with the window.
  bool holdsGrowing(std::string_view container) const;
  QWidget* makeEntry(const ui::ControlState& c, QWidget* container);
  QWidget* makeText(const ui::ControlState& c, QWidget* container);
  QWidget* makeChoice(const ui::ControlState& c, QWidget* container);
  QWidget* makeOption(const ui::ControlState& c, QWidget* container);
  QWidget* makeSheet(const ui::ControlState& c, QWidget* container);
  QWidget* makeList(const ui::ControlState& c, QWidget* container);
  void refresh(Shown& s, const ui::ControlState& now, bool first);
  void refreshValue(Shown& s, const ui::ControlState& now, bool first);
  void refreshList(Shown& s, const ui::ControlState& now, bool first);
  void refreshAlerts(const std::vector<int>& alerts);
  void postRow(const std::string& list, int keyCode);

  DialogUnits units_;
  Poster poster_;
  ui::WindowSnapshot snapshot_;
  std::unordered_map<std::string, Shown> shown_;  // by upper-cased name
  std::vector<QShortcut*> alertShortcuts_;
  QMenuBar* menuBar_ = nullptr;
  std::optional<ui::Geometry> place_;
  bool applying_ = false;      // widgets changed by a snapshot, not by the user
  bool enterPressed_ = false;  // the entry being left was left with Enter
  bool mouseOnList_ = false;   // a list's selection follows a mouse press
};

}  // namespace kerv::qt
