/*
 * Builds a window's widgets once from its first snapshot, then updates them from newer ones, while
 * the user's actions leave as events through the poster. shown_ ties a control's name key to its
 * widget, menu, action or tab and to the state last applied, so a refresh writes only differences.
 * Text typed but not sent is marked dirty: snapshots do not overwrite it, and it travels with the
 * next event. applying_ is set while a snapshot is written, so handlers that also hear
 * programmatic changes do not send them back as the user's.
 */
#include "frontends/qt/window_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "frontends/qt/icons.h"
#include "frontends/qt/key_codes.h"
#include "frontends/qt/rows_model.h"
#include "platform/ui/column.h"
#include "platform/ui/window.h"

namespace kerv::qt {
namespace {

using ui::ControlKind;
using ui::ControlState;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A label's text without the mnemonic marks it cannot use (it has no field to jump to).
QString plainLabel(const std::string& text) {
  // A doubled mark stands for a real ampersand, so it is parked as character 1 while the single
  // marks are removed: "&Ventas && IVA" becomes "Ventas & IVA".
  QString out = qs(text);
  out.replace("&&", QString(QChar(0x1)));
  out.remove('&');
  out.replace(QChar(0x1), "&");
  return out;
}

Qt::Alignment alignmentOf(ui::Align align) {
  // No vertical part is given here; the callers add Qt::AlignVCenter themselves.
  switch (align) {
    case ui::Align::Center:
      return Qt::AlignHCenter;
    case ui::Align::Right:
      return Qt::AlignRight;
    case ui::Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

// Characters a picture shows: "@s20" 20, "@n-18.2" 18, "@d6." a date; 0 when unknown.
int pictureWidth(const std::string& picture) {
  if (picture.size() < 2 || picture[0] != '@') return 0;
  const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[1])));
  if (type == 'd') return 10;
  if (type == 't') return 8;
  // Everything after "@p" is counted, the closing letter included: "@p##-##p" gives 6.
  if (type == 'p') return static_cast<int>(picture.size()) - 2;
  // Reads the first run of digits and skips what stands before it. In "@n-18.2" the minus is
  // passed over, 1 and 8 give 18, and the point ends the loop.
  int digits = 0;
  for (std::size_t i = 2; i < picture.size(); ++i) {
    const char ch = picture[i];
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      digits = digits * 10 + (ch - '0');
    } else if (digits > 0) {
      break;
    }
  }
  return digits;
}

// The narrowest a shown column may be: its heading whole, and a short value of its picture
// (a date, a number, a code of up to 12 characters) whole; an icon column its icon.
int columnFloor(const QTableView& view, const ui::Column& col) {
  constexpr int kPadding = 12;
  if (col.icon) return view.iconSize().width() + kPadding;
  const QFontMetrics header(view.horizontalHeader()->font());
  int floor = header.horizontalAdvance(qs(col.title)) + kPadding;
  const int characters = pictureWidth(col.picture);
  // A number or date raises the floor whatever its length, though it is measured at 20 digits at
  // most. A long text such as "@s30" does not, so its column may shrink to its heading.
  const bool shortValue = characters > 0 && characters <= 12;
  const bool numberOrDate = col.picture.size() > 1 && std::strchr("nNdDtT", col.picture[1]);
  if (shortValue || numberOrDate) {
    const QFontMetrics cells(view.font());
    const int digits = std::min(characters, 20);
    floor = std::max(floor, cells.horizontalAdvance(QString(digits, '0')) + kPadding);
  }
  return floor;
}

bool sameColumns(const std::vector<ui::Column>& a, const std::vector<ui::Column>& b) {
  // Lists of different length compare unequal. refreshList uses this to leave the model and the
  // column widths alone when only the rows are new.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.title == y.title && x.width == y.width && x.picture == y.picture &&
           x.align == y.align && x.icon == y.icon && x.hidden == y.hidden;
  });
}

bool containerKind(ControlKind kind) {
  // Tab is not included, because sheets build their tabs themselves; holdsGrowing tests for it
  // separately.
  return kind == ControlKind::Sheet || kind == ControlKind::Group || kind == ControlKind::Option;
}

}  // namespace

constexpr int kLineSpacing = 3;

// One row of a form: a field with its label, a control across the width, or buttons.
struct WindowView::Item {
  enum Kind { Field, Wide, Buttons } kind = Field;
  QLabel* label = nullptr;
  QWidget* widget = nullptr;
  // This is about spare height; fills, below, is about width.
  bool expands = false;
  std::vector<QWidget*> buttons;
  bool fills = false;            // a field that takes the width of its column
  std::vector<QWidget*> beside;  // controls on the field's line: its "..." button, its text
};

WindowView::WindowView(const ui::WindowSnapshot& snapshot, DialogUnits units, Poster poster,
                       QWidget* parent)
    : QWidget(parent), units_(units), poster_(std::move(poster)), snapshot_(snapshot) {
  setObjectName(qs(snapshot.title));
  build();
  // The widgets are still empty here. The pass runs with first set, because the stored states are
  // default ones and a plain comparison would skip values that happen to equal a default.
  applying_ = true;
  for (const ControlState& c : snapshot_.controls) {
    if (Shown* s = find(c.name)) refresh(*s, c, true);
  }
  refreshAlerts(snapshot_.alerts);
  applying_ = false;
  // Focus comes last: Qt gives none to a disabled widget, and the pass above decides what is
  // enabled.
  if (Shown* s = find(snapshot_.focus); s && s->widget) s->widget->setFocus();
}

WindowView::Shown* WindowView::find(std::string_view name) {
  // shown_ is filled under the same key, so lookups must go through nameKey too. The result is
  // null for a control that has no entry, such as one that first appears in a later snapshot.
  auto it = shown_.find(ui::nameKey(name));
  return it == shown_.end() ? nullptr : &it->second;
}

std::vector<const ControlState*> WindowView::childrenOf(std::string_view parent) const {
  const std::string key = ui::nameKey(parent);
  std::vector<const ControlState*> out;
  for (const ControlState& c : snapshot_.controls) {
    // A control whose parent is not in the snapshot counts as top level, so it still gets a place
    // in the window's body. An empty parent name asks for these. The pointers returned point into
    // snapshot_ and do not outlive its replacement in apply().
    const bool topLevel = c.parent.empty() || !snapshot_.control(c.parent);
    if (key.empty() ? topLevel : (!topLevel && ui::nameKey(c.parent) == key)) out.push_back(&c);
  }
  return out;
}

void WindowView::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  auto* body = new QWidget(this);
  fill(body, "");
  outer->addWidget(body);
  // The menu bar is made only if a top-level menu exists, so the layout is given one after this
  // call and only when there is one.
  buildMenus();
  if (menuBar_) outer->setMenuBar(menuBar_);
}

void WindowView::buildMenus() {
  // The lambda receives itself as its first argument, since it cannot name itself, and so descends
  // into submenus of any depth.
  const auto addItems = [this](auto& self, QMenu* menu, const ControlState& owner) -> void {
    for (const ControlState* c : childrenOf(owner.name)) {
      if (c->kind == ControlKind::Menu) {
        QMenu* sub = menu->addMenu(qs(c->text));
        sub->setObjectName(qs(c->name));
        shown_[ui::nameKey(c->name)].menu = sub;
        self(self, sub, *c);
      } else if (c->kind == ControlKind::MenuItem) {
        QAction* action = menu->addAction(qs(c->text));
        action->setObjectName(qs(c->name));
        shown_[ui::nameKey(c->name)].action = action;
        // The name is copied for the handler because c points into snapshot_, which apply()
        // replaces while the action lives on.
        const std::string name = c->name;
        connect(action, &QAction::triggered, this,
                [this, name] { post(ui::Event::accepted(name, ui::keys::MouseLeft)); });
      }
    }
  };
  for (const ControlState* c : childrenOf("")) {
    // A menu item without a menu above it has no place on the bar and is passed over.
    if (c->kind != ControlKind::Menu) continue;
    if (!menuBar_) menuBar_ = new QMenuBar(this);
    QMenu* menu = menuBar_->addMenu(qs(c->text));
    menu->setObjectName(qs(c->name));
    shown_[ui::nameKey(c->name)].menu = menu;
    addItems(addItems, menu, *c);
  }
}

QGridLayout* WindowView::fill(QWidget* container, std::string_view parent) {
  // Works in two passes: the first makes the widgets in snapshot order and groups them into items,
  // the second puts the items into a grid with labels in column 0 and fields in column 1. Groups
  // and sheets come back here through make() for their own contents.
  std::vector<Item> items;
  QLabel* pendingPrompt = nullptr;
  // A prompt is held back until the next control shows whether it is that control's label. If
  // another prompt, a button or the end comes instead, it gets a line of its own.
  auto flushPrompt = [&] {
    if (pendingPrompt) items.push_back({Item::Wide, nullptr, pendingPrompt, false, {}, false, {}});
    pendingPrompt = nullptr;
  };
  for (const ControlState* c : childrenOf(parent)) {
    switch (c->kind) {
      case ControlKind::Menu:
      case ControlKind::MenuItem:
      case ControlKind::Radio:
      case ControlKind::Tab:
      case ControlKind::Region:
        continue;  // menus go to the menu bar; radios and tabs are built by their parents
      case ControlKind::Prompt: {
        flushPrompt();
        pendingPrompt = new QLabel(container);
        pendingPrompt->setObjectName(qs(c->name));
        shown_[ui::nameKey(c->name)].widget = pendingPrompt;
        continue;
      }
      case ControlKind::Button: {
        flushPrompt();
        auto* button = new QPushButton(container);
        button->setObjectName(qs(c->name));
        button->setAutoDefault(false);
        const std::string name = c->name;
        connect(button, &QPushButton::clicked, this,
                [this, name] { post(ui::Event::accepted(name, ui::keys::MouseLeft)); });
        shown_[ui::nameKey(c->name)].widget = button;
        // A lookup ("...") or calendar ("C", or an icon alone) button belongs to the field
        // before it.
        const bool small = plainLabel(c->text).size() <= 3;
        // Mnemonic marks do not count towards the length, so "&..." is still 3 characters. After a
        // list, a group or other buttons there is no field to join, and even a small button goes
        // into a button row.
        if (small && !items.empty() && items.back().kind == Item::Field) {
          items.back().beside.push_back(button);
          continue;
        }
        // Buttons that follow each other share one row; the first one opens it.
        if (items.empty() || items.back().kind != Item::Buttons) {
          items.push_back({Item::Buttons, nullptr, nullptr, false, {}, false, {}});
        }
        items.back().buttons.push_back(button);
        continue;
      }
      default:
        break;
    }
    bool expands = false;
    QWidget* widget = make(*c, container, expands);
    // For a list, makeList has already created this entry with its rows model, so only the widget
    // is added to it.
    Shown& s = shown_[ui::nameKey(c->name)];
    s.widget = widget;
    QLabel* label = pendingPrompt;
    pendingPrompt = nullptr;
    if (!c->prompt.empty()) {
      // The control's own prompt wins as the label; a prompt held from before becomes a separate
      // line above it.
      if (label) items.push_back({Item::Wide, nullptr, label, false, {}, false, {}});
      label = new QLabel(container);
      label->setObjectName(qs(c->name + " prompt"));
      s.label = label;
    }
    // The buddy makes the label's mnemonic jump to the field. refreshValue also asks for it, to
    // decide whether a prompt keeps its mnemonic marks.
    if (label) label->setBuddy(widget);
    // A field without a prompt after a prompted one (the month after the year, a name after
    // its code) shares that field's line.
    const bool besidePrevious = !label && !items.empty() && items.back().kind == Item::Field &&
                                items.back().label &&
                                (c->kind == ControlKind::Entry || c->kind == ControlKind::String);
    if (besidePrevious) {
      items.back().beside.push_back(widget);
      continue;
    }
    const bool wide =
        c->kind == ControlKind::List || containerKind(c->kind) || c->kind == ControlKind::Progress;
    // makeEntry fixes the width of entries with pictures of 1 to 40 characters, so an unlimited
    // maximum width marks the others: an "@s20" entry keeps its size at the left, an "@s60" entry
    // fills the column.
    const bool fills = c->kind == ControlKind::Text || c->kind == ControlKind::String ||
                       (c->kind == ControlKind::Choice && !c->dropDown) ||
                       (c->kind == ControlKind::Entry && widget->maximumWidth() == QWIDGETSIZE_MAX);
    items.push_back({wide ? Item::Wide : Item::Field, label, widget, expands, {}, fills, {}});
  }
  flushPrompt();

  auto* grid = new QGridLayout(container);
  // Lines close together, as a dialog's are: a long form fits a laptop's screen.
  grid->setVerticalSpacing(kLineSpacing);
  if (container != this && !parent.empty()) grid->setContentsMargins(8, 6, 8, 6);
  // Spare width goes to the fields; the label column stays as wide as its longest label.
  grid->setColumnStretch(1, 1);
  const bool anyExpands =
      std::any_of(items.begin(), items.end(), [](const Item& i) { return i.expands; });
  int row = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const bool last = i + 1 == items.size();
    switch (item.kind) {
      case Item::Field:
        if (item.label) grid->addWidget(item.label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        if (item.beside.empty()) {
          // An empty alignment lets the grid stretch the widget over its cell, while AlignLeft
          // keeps it at its own width.
          grid->addWidget(item.widget, row, 1, item.fills ? Qt::Alignment() : Qt::AlignLeft);
        } else {
          auto* line = new QHBoxLayout;
          line->setSpacing(6);
          line->addWidget(item.widget, item.fills ? 1 : 0);
          for (QWidget* w : item.beside) line->addWidget(w);
          // Without a field that fills, the stretch at the end keeps the controls together at the
          // left.
          if (!item.fills) line->addStretch(1);
          grid->addLayout(line, row, 1);
        }
        if (item.expands) grid->setRowStretch(row, 1);
        break;
      case Item::Wide:
        // The label takes a row of its own and the widget the next: at row 3 the label is in 3,
        // the widget in 4, and the next item starts at 5.
        if (item.label) grid->addWidget(item.label, row++, 0, 1, 2);
        if (item.widget) grid->addWidget(item.widget, row, 0, 1, 2);
        if (item.expands) grid->setRowStretch(row, 1);
        break;
      case Item::Buttons: {
        // Closing buttons are pushed to the bottom by an empty stretching row, unless a list or
        // text above already takes the spare height.
        if (last && !anyExpands) grid->setRowStretch(row++, 1);
        auto* line = new QHBoxLayout;
        // The last button row sits at the right; one between other controls sits at the left.
        if (last) line->addStretch(1);
        for (QWidget* b : item.buttons) line->addWidget(b);
        if (!last) line->addStretch(1);
        grid->addLayout(line, row, 0, 1, 2);
        break;
      }
    }
    ++row;
  }
  // With nothing to grow and no closing buttons, an empty row below takes the spare height, so the
  // form's lines stay together at the top.
  if (!anyExpands && (items.empty() || items.back().kind != Item::Buttons)) {
    grid->setRowStretch(row, 1);
  }
  return grid;
}

QWidget* WindowView::make(const ControlState& c, QWidget* container, bool& expands) {
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::String: {
      auto* label = new QLabel(container);
      label->setTextInteractionFlags(Qt::TextSelectableByMouse);
      // A string without a picture (a progress window's line) has room for a sentence.
      const int characters = c.picture.empty() ? 40 : std::clamp(pictureWidth(c.picture), 4, 60);
      // Four horizontal dialog units make one average character: "@s20" asks for 80 units, a
      // string without a picture for 160.
      label->setMinimumWidth(units_.toPixelsX(4 * characters));
      widget = label;
      break;
    }
    case ControlKind::Entry:
      widget = makeEntry(c, container);
      break;
    case ControlKind::Text:
      widget = makeText(c, container);
      expands = true;
      break;
    case ControlKind::Choice:
      widget = makeChoice(c, container);
      expands = !c.dropDown;
      break;
    case ControlKind::Check: {
      auto* box = new QCheckBox(container);
      const std::string name = c.name;
      // clicked comes only from the user, not from the setChecked() in refreshValue, so this
      // handler needs no test of applying_.
      connect(box, &QCheckBox::clicked, this, [this, name](bool on) {
        ui::Event e = ui::Event::accepted(name, ui::keys::MouseLeft);
        e.edits.push_back({name, std::nullopt, on ? 1 : 0});
        post(std::move(e));
      });
      widget = box;
      break;
    }
    case ControlKind::Option:
      widget = makeOption(c, container);
      break;
    case ControlKind::Sheet:
      widget = makeSheet(c, container);
      // A sheet or group takes spare height only if something inside can use it.
      expands = holdsGrowing(c.name);
      break;
    case ControlKind::List:
      widget = makeList(c, container);
      expands = true;
      break;
    case ControlKind::Progress: {
      auto* bar = new QProgressBar(container);
      bar->setTextVisible(true);
      widget = bar;
      break;
    }
    case ControlKind::Image: {
      auto* label = new QLabel(container);
      label->setAlignment(Qt::AlignCenter);
      widget = label;
      break;
    }
    case ControlKind::Group: {
      auto* box = new QGroupBox(container);
      fill(box, c.name);
      widget = box;
      expands = holdsGrowing(c.name);
      break;
    }
    default:
      // Any other kind gets an empty widget, so the code after the switch and the layout in fill()
      // have something to work with.
      widget = new QWidget(container);
      break;
  }
  // The object name is more than a label: eventFilter reads it back to learn which list or text an
  // event belongs to.
  widget->setObjectName(qs(c.name));
  return widget;
}

bool WindowView::holdsGrowing(std::string_view container) const {
  const std::string key = ui::nameKey(container);
  return std::any_of(snapshot_.controls.begin(), snapshot_.controls.end(), [&](const auto& x) {
    // The parent test keeps top-level controls from matching an empty name. A sheet with a tab
    // with a group with a list is found by three nested calls; this relies on the parents forming
    // a tree.
    if (x.parent.empty() || ui::nameKey(x.parent) != key) return false;
    return x.kind == ControlKind::List || x.kind == ControlKind::Text ||
           ((containerKind(x.kind) || x.kind == ControlKind::Tab) && holdsGrowing(x.name));
  });
}

QWidget* WindowView::makeEntry(const ControlState& c, QWidget* container) {
  auto* edit = new QLineEdit(container);
  const int chars = pictureWidth(c.picture);
  if (chars > 0 && chars <= 40) {
    // Room for two more characters than the picture, and for at least 4: a picture of 10 gets 12
    // average characters plus 12 pixels, a picture of 2 gets 6 plus 12. Longer or unknown pictures
    // leave the width free, which fill() looks at.
    const int width = edit->fontMetrics().averageCharWidth() * (std::max(chars, 4) + 2) + 12;
    edit->setFixedWidth(width);
  }
  const std::string name = c.name;
  // textEdited reports the user's typing only, not setText(), so a refresh does not mark the field
  // dirty.
  connect(edit, &QLineEdit::textEdited, this, [this, name] {
    if (Shown* s = find(name)) s->dirty = true;
  });
  // Qt sends returnPressed before editingFinished, so the flag is ready when the next handler asks
  // whether Enter or a loss of focus ended the editing.
  connect(edit, &QLineEdit::returnPressed, this, [this] { enterPressed_ = true; });
  connect(edit, &QLineEdit::editingFinished, this, [this, name, edit] {
    const int key = enterPressed_ ? ui::keys::EnterKey : ui::keys::TabKey;
    enterPressed_ = false;
    Shown* s = find(name);
    // Passing through an untouched field posts nothing, and neither does leaving one whose text
    // has already gone out with another event.
    if (!s || !s->dirty) return;
    s->dirty = false;
    ui::Event e = ui::Event::accepted(name, key);
    e.edits.push_back({name, edit->text().toStdString(), std::nullopt});
    post(std::move(e));
  });
  return edit;
}

QWidget* WindowView::makeText(const ControlState& c, QWidget* container) {
  auto* edit = new QPlainTextEdit(container);
  edit->setTabChangesFocus(true);
  edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
  const std::string name = c.name;
  // Unlike textEdited, this signal also comes from setPlainText(), so changes made by a refresh
  // must be told apart by applying_.
  connect(edit, &QPlainTextEdit::textChanged, this, [this, name] {
    if (Shown* s = find(name); s && !applying_) s->dirty = true;
  });
  // A QPlainTextEdit has no editingFinished signal; the filter sends its text when it loses the
  // focus.
  edit->installEventFilter(this);
  return edit;
}

QWidget* WindowView::makeChoice(const ControlState& c, QWidget* container) {
  const std::string name = c.name;
  auto acceptChoice = [this, name](int row) {
    // Qt counts rows from 0 with -1 for none, the events count from 1: the first entry is sent as
    // 1.
    if (row < 0) return;
    ui::Event e = ui::Event::accepted(name, ui::keys::MouseLeft);
    e.edits.push_back({name, std::nullopt, row + 1});
    post(std::move(e));
  };
  if (c.dropDown) {
    auto* combo = new QComboBox(container);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // activated comes for the user's choice, even of the entry already shown, and not from
    // setCurrentIndex().
    connect(combo, &QComboBox::activated, this, acceptChoice);
    return combo;
  }
  auto* list = new QListWidget(container);
  connect(list, &QListWidget::currentRowChanged, this, [this, name](int row) {
    // setCurrentRow() and refilling the list raise this signal too, so it is ignored during a
    // refresh. A click on another entry posts this selection as well as the acceptance from
    // itemClicked.
    if (applying_ || row < 0) return;
    post(ui::Event::newSelection(name, row + 1, ui::keys::MouseLeft));
  });
  connect(list, &QListWidget::itemClicked, this,
          [list, acceptChoice](QListWidgetItem* item) { acceptChoice(list->row(item)); });
  return list;
}

QWidget* WindowView::makeOption(const ControlState& c, QWidget* container) {
  auto* box = new QGroupBox(container);
  auto* group = new QButtonGroup(box);
  std::vector<const ControlState*> radios;
  for (const ControlState* r : childrenOf(c.name)) {
    if (r->kind == ControlKind::Radio) radios.push_back(r);
  }
  std::size_t letters = 0;
  for (const ControlState* r : radios) letters += r->text.size();
  // Radios go side by side only when there are at most four and their texts add up to at most 48
  // bytes: three texts of 10 fit on one line, while five radios are stacked however short they
  // are.
  QBoxLayout* line = radios.size() <= 4 && letters <= 48
                         ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                         : static_cast<QBoxLayout*>(new QVBoxLayout(box));
  const std::string option = c.name;
  int index = 0;
  for (const ControlState* r : radios) {
    auto* radio = new QRadioButton(box);
    radio->setObjectName(qs(r->name));
    group->addButton(radio);
    line->addWidget(radio);
    Shown& s = shown_[ui::nameKey(r->name)];
    s.widget = radio;
    s.index = ++index;
    // index is captured by value, so the handler keeps its own radio's number. The event names the
    // option, not the radio.
    connect(radio, &QRadioButton::clicked, this, [this, option, index] {
      ui::Event e = ui::Event::accepted(option, ui::keys::MouseLeft);
      e.edits.push_back({option, std::nullopt, index});
      post(std::move(e));
    });
  }
  line->addStretch(1);
  return box;
}

QWidget* WindowView::makeSheet(const ControlState& c, QWidget* container) {
  auto* tabs = new QTabWidget(container);
  // Every tab's title shows: the sheet is as wide as its tabs.
  tabs->setUsesScrollButtons(false);
  int index = 0;
  for (const ControlState* t : childrenOf(c.name)) {
    if (t->kind != ControlKind::Tab) continue;
    auto* page = new QWidget(tabs);
    page->setObjectName(qs(t->name));
    fill(page, t->name);
    tabs->addTab(page, qs(t->text));
    Shown& s = shown_[ui::nameKey(t->name)];
    s.widget = page;
    s.tabs = tabs;
    // Counts tabs only, from 1, so index - 1 is the page's position in the tab widget, which
    // refresh() relies on.
    s.index = ++index;
  }
  const std::string sheet = c.name;
  // Connected after the pages are added, because adding the first one makes it current and would
  // post an event while the window is still being built.
  connect(tabs, &QTabWidget::currentChanged, this, [this, sheet](int i) {
    if (applying_ || i < 0) return;
    ui::Event e;
    e.kind = ui::EventKind::TabChanged;
    e.control = sheet;
    e.edits.push_back({sheet, std::nullopt, i + 1});
    post(std::move(e));
  });
  return tabs;
}

QWidget* WindowView::makeList(const ControlState& c, QWidget* container) {
  auto* view = new QTableView(container);
  auto* model = new RowsModel(view);
  view->setModel(model);
  view->setItemDelegate(new CellColorsDelegate(view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAlternatingRowColors(true);
  view->setWordWrap(false);
  view->setIconSize(QSize(14, 14));
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->horizontalHeader()->setHighlightSections(false);
  view->setMinimumHeight(view->verticalHeader()->defaultSectionSize() * 6);
  view->installEventFilter(this);
  // Mouse events arrive at the viewport and keys at the view itself, so the filter has to watch
  // both.
  view->viewport()->installEventFilter(this);
  // Stored now because refreshList reaches the model through this entry; fill() adds the widget to
  // it afterwards.
  shown_[ui::nameKey(c.name)].rows = model;

  const std::string name = c.name;
  // setModel() gives the view a new selection model, so this connection has to come after it.
  connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this, name](const QModelIndex& now, const QModelIndex& before) {
            if (applying_ || !now.isValid()) return;
            // The procedure gets a key code for the move. Without the mouse, going from row 5 to
            // row 3 counts as Up; any other move, or a first selection, counts as Down.
            const int key = mouseOnList_                                     ? ui::keys::MouseLeft
                            : (before.isValid() && now.row() < before.row()) ? ui::keys::UpKey
                                                                             : ui::keys::DownKey;
            post(ui::Event::newSelection(name, now.row() + 1, key));
          });
  connect(view, &QTableView::clicked, this, [this, name] { postRow(name, ui::keys::MouseLeft); });
  connect(view, &QTableView::doubleClicked, this,
          [this, name] { postRow(name, ui::keys::MouseLeft2); });
  return view;
}

void WindowView::postRow(const std::string& list, int keyCode) {
  Shown* s = find(list);
  if (!s) return;
  auto* view = static_cast<QTableView*>(s->widget);
  const QModelIndex current = view->selectionModel()->currentIndex();
  // Without a current row, as in an empty list, nothing is posted.
  if (!current.isValid()) return;
  ui::Event e = ui::Event::accepted(list, keyCode);
  e.edits.push_back({list, std::nullopt, current.row() + 1});
  post(std::move(e));
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The current row changes between press and release, so the flag tells the row handler that
      // the mouse moved it.
      mouseOnList_ = true;
      break;
    case QEvent::MouseButtonRelease:
      mouseOnList_ = false;
      break;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      auto* view = qobject_cast<QTableView*>(watched);
      if (view && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        postRow(view->objectName().toStdString(), ui::keys::EnterKey);
        return true;
      }
      // A letter or digit typed on a list reaches the procedure as its key code (letters in
      // upper case), for the list's step locator; the list itself does not jump.
      if (view && key->text().size() == 1 && key->text().front().isLetterOrNumber() &&
          key->text().front().unicode() < 0x80 &&
          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // "a" and "A" both give 65, and "7" gives 55. Letters outside ASCII, such as "ñ", did not
        // pass the test above and stay with the view.
        const int code = key->text().toUpper().front().unicode();
        const std::string list = view->objectName().toStdString();
        // postRow drops the key when there is no current row, so in that case it is sent without a
        // row number.
        if (view->selectionModel()->currentIndex().isValid()) {
          postRow(list, code);
        } else {
          post(ui::Event::accepted(list, code));
        }
        return true;
      }
      // Home and End go to the first and the last row, not to the row's first or last cell.
      if (view && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
          view->model()->rowCount() > 0) {
        const int row = key->key() == Qt::Key_Home ? 0 : view->model()->rowCount() - 1;
        // The column is -1 when no cell is current, and then becomes 0. Setting the index runs the
        // row handler, which posts the new selection.
        const int column = std::max(0, view->currentIndex().column());
        view->setCurrentIndex(view->model()->index(row, column));
        return true;
      }
      break;
    }
    case QEvent::FocusOut:
      // The event still goes on to the text control, which needs it for its own focus handling.
      if (auto* edit = qobject_cast<QPlainTextEdit*>(watched)) {
        const std::string name = edit->objectName().toStdString();
        Shown* s = find(name);
        if (s && s->dirty) {
          s->dirty = false;
          ui::Event e = ui::Event::accepted(name, ui::keys::TabKey);
          e.edits.push_back({name, edit->toPlainText().toStdString(), std::nullopt});
          post(std::move(e));
        }
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void WindowView::post(ui::Event event) {
  std::vector<ui::Edit> typed;
  // Gathers text typed elsewhere and not sent yet, as when a shortcut fires while the cursor is
  // still in a field. The event's own control is left out because its handler adds that text
  // itself. Clearing the mark keeps the text from being sent twice.
  for (auto& [key, s] : shown_) {
    if (!s.dirty || ui::nameKey(event.control) == key) continue;
    s.dirty = false;
    if (auto* line = qobject_cast<QLineEdit*>(s.widget)) {
      typed.push_back({s.state.name, line->text().toStdString(), std::nullopt});
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(s.widget)) {
      typed.push_back({s.state.name, text->toPlainText().toStdString(), std::nullopt});
    }
  }
  // The gathered text stands before the event's own edits, so a receiver that takes them in order
  // sees the fields first.
  event.edits.insert(event.edits.begin(), typed.begin(), typed.end());
  // A pending place rides on the next event and is sent once.
  if (place_) {
    event.geometry = place_;
    place_.reset();
  }
  poster_(std::move(event));
}

void WindowView::apply(const ui::WindowSnapshot& snapshot) {
  // A snapshot older than the one shown is dropped; one of the same version is applied again.
  if (snapshot.version < snapshot_.version) return;
  const std::string focusBefore = snapshot_.focus;
  const std::vector<int> alertsBefore = snapshot_.alerts;
  snapshot_ = snapshot;
  applying_ = true;
  for (const ControlState& c : snapshot_.controls) {
    if (Shown* s = find(c.name)) refresh(*s, c, false);
  }
  if (alertsBefore != snapshot_.alerts) refreshAlerts(snapshot_.alerts);
  applying_ = false;
  // The focus moves only when the snapshots disagree about it. Otherwise an update that repeats
  // the old focus would pull the user back from a field reached in the meantime.
  if (ui::nameKey(focusBefore) != ui::nameKey(snapshot_.focus)) {
    if (Shown* s = find(snapshot_.focus); s && s->widget) s->widget->setFocus();
  }
}

void WindowView::refresh(Shown& s, const ControlState& now, bool first) {
  const ControlState& was = s.state;
  // The order of these branches matters: a tab has both tabs and a widget, and its title and state
  // belong to the tab widget, so tabs is tested before widget.
  if (s.action) {
    if (first || now.text != was.text) s.action->setText(qs(now.text));
    if (first || now.enabled != was.enabled) s.action->setEnabled(now.enabled);
    if (first || now.hidden != was.hidden) s.action->setVisible(!now.hidden);
  } else if (s.menu) {
    if (first || now.text != was.text) s.menu->setTitle(qs(now.text));
    if (first || now.enabled != was.enabled) s.menu->setEnabled(now.enabled);
    if (first || now.hidden != was.hidden) s.menu->menuAction()->setVisible(!now.hidden);
  } else if (s.tabs) {
    const int at = s.index - 1;
    if (first || now.text != was.text) s.tabs->setTabText(at, qs(now.text));
    if (first || now.enabled != was.enabled) s.tabs->setTabEnabled(at, now.enabled);
    if (first || now.hidden != was.hidden) s.tabs->setTabVisible(at, !now.hidden);
  } else if (s.widget) {
    if (first || now.enabled != was.enabled) s.widget->setEnabled(now.enabled);
    if (first || now.hidden != was.hidden) {
      s.widget->setVisible(!now.hidden);
      if (s.label) s.label->setVisible(!now.hidden);
    }
    if (s.label && (first || now.prompt != was.prompt)) s.label->setText(qs(now.prompt));
    // Runs after the enabling above, because choices and checks narrow it again when they are
    // read-only.
    refreshValue(s, now, first);
  }
  // was refers to this same state, so it may be replaced only after all comparisons are done.
  s.state = now;
}

void WindowView::refreshValue(Shown& s, const ControlState& now, bool first) {
  const ControlState& was = s.state;
  const bool textChanged = first || now.text != was.text;
  switch (now.kind) {
    case ControlKind::Prompt: {
      auto* label = static_cast<QLabel*>(s.widget);
      // With a buddy the marks stay and work as a mnemonic; without one they are taken out.
      if (textChanged) label->setText(label->buddy() ? qs(now.text) : plainLabel(now.text));
      break;
    }
    case ControlKind::String: {
      auto* label = static_cast<QLabel*>(s.widget);
      if (textChanged) label->setText(qs(now.text));
      if (first || now.align != was.align) {
        label->setAlignment(alignmentOf(now.align) | Qt::AlignVCenter);
      }
      break;
    }
    case ControlKind::Entry: {
      auto* edit = static_cast<QLineEdit*>(s.widget);
      // A snapshot does not overwrite what the user is typing.
      if (textChanged && !s.dirty) edit->setText(qs(now.text));
      if (first || now.readOnly != was.readOnly) edit->setReadOnly(now.readOnly);
      if (first || now.align != was.align) {
        edit->setAlignment(alignmentOf(now.align) | Qt::AlignVCenter);
      }
      break;
    }
    case ControlKind::Text: {
      auto* edit = static_cast<QPlainTextEdit*>(s.widget);
      if (textChanged && !s.dirty) edit->setPlainText(qs(now.text));
      if (first || now.readOnly != was.readOnly) edit->setReadOnly(now.readOnly);
      break;
    }
    case ControlKind::Choice: {
      const bool entriesChanged = first || now.entries != was.entries;
      // 0 means nothing selected and becomes -1, which Qt takes as no entry.
      const int row = now.selected - 1;
      if (auto* combo = qobject_cast<QComboBox*>(s.widget)) {
        if (entriesChanged) {
          combo->clear();
          for (const std::string& e : now.entries) combo->addItem(qs(e));
        }
        // Clearing and refilling changes the current entry, so it is set again even when its
        // number is the same as before.
        if (entriesChanged || now.selected != was.selected) combo->setCurrentIndex(row);
      } else if (auto* list = qobject_cast<QListWidget*>(s.widget)) {
        if (entriesChanged) {
          list->clear();
          for (const std::string& e : now.entries) list->addItem(qs(e));
        }
        if (entriesChanged || now.selected != was.selected) list->setCurrentRow(row);
      }
      if (first || now.readOnly != was.readOnly || now.enabled != was.enabled) {
        // A choice has no read-only mode of its own here, so a read-only one is shown disabled.
        s.widget->setEnabled(now.enabled && !now.readOnly);
      }
      break;
    }
    case ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(s.widget);
      if (textChanged) button->setText(qs(now.text));
      if (first || now.icon != was.icon) button->setIcon(iconFor(now.icon));
      break;
    }
    case ControlKind::Check: {
      auto* box = static_cast<QCheckBox*>(s.widget);
      if (textChanged) box->setText(qs(now.text));
      if (first || now.checked != was.checked) box->setChecked(now.checked);
      if (first || now.readOnly != was.readOnly || now.enabled != was.enabled) {
        box->setEnabled(now.enabled && !now.readOnly);
      }
      break;
    }
    case ControlKind::Radio:
      if (textChanged) static_cast<QRadioButton*>(s.widget)->setText(qs(now.text));
      break;
    case ControlKind::Option:
      if (textChanged) static_cast<QGroupBox*>(s.widget)->setTitle(qs(now.text));
      if (first || now.selected != was.selected) {
        for (const ControlState* r : childrenOf(now.name)) {
          Shown* radio = find(r->name);
          if (r->kind == ControlKind::Radio && radio && radio->widget) {
            // A radio's index is its place among the option's radios, so selected 2 checks the
            // second. setChecked() does not raise clicked, so no event results.
            static_cast<QRadioButton*>(radio->widget)->setChecked(radio->index == now.selected);
          }
        }
      }
      break;
    case ControlKind::Group:
      if (textChanged) static_cast<QGroupBox*>(s.widget)->setTitle(qs(now.text));
      break;
    case ControlKind::Sheet:
      // A selection of 0 leaves the current tab as it is.
      if ((first || now.selected != was.selected) && now.selected > 0) {
        static_cast<QTabWidget*>(s.widget)->setCurrentIndex(now.selected - 1);
      }
      break;
    case ControlKind::List:
      refreshList(s, now, first);
      break;
    case ControlKind::Progress: {
      auto* bar = static_cast<QProgressBar*>(s.widget);
      // The range goes first, because a progress bar ignores a value outside it: 200 would be lost
      // while the maximum is still 100.
      if (first || now.low != was.low || now.high != was.high) bar->setRange(now.low, now.high);
      if (first || now.progress != was.progress) bar->setValue(now.progress);
      break;
    }
    case ControlKind::Image:
      if (first || now.icon != was.icon) {
        // The icon's text is used as an image file name here, not passed to iconFor as for a
        // button; a file that cannot be loaded leaves the label blank.
        static_cast<QLabel*>(s.widget)->setPixmap(QPixmap(qs(now.icon)));
      }
      break;
    default:
      break;
  }
}

void WindowView::refreshList(Shown& s, const ControlState& now, bool first) {
  const ControlState& was = s.state;
  auto* view = static_cast<QTableView*>(s.widget);
  // Widths are set only when columns or icons differ, so those the user has dragged survive new
  // rows. Setting columns resets the model and therefore comes before the rows and the selection.
  if (first || !sameColumns(now.columns, was.columns) || now.icons != was.icons) {
    s.rows->setColumns(now.columns, now.icons);
    for (std::size_t i = 0; i < now.columns.size(); ++i) {
      const ui::Column& col = now.columns[i];
      const int at = static_cast<int>(i);
      view->setColumnHidden(at, col.hidden);
      // A column without a width takes one from its picture. Both are in dialog units, and the
      // result in pixels is not allowed below columnFloor.
      const int width = col.width > 0 ? col.width : ui::pictureWidth(col.picture);
      view->setColumnWidth(at, std::max(units_.toPixelsX(width), columnFloor(*view, col)));
    }
  }
  s.rows->setRows(now.rows);
  if (first || now.selected != was.selected || now.rows != was.rows) {
    const int row = now.selected - 1;
    // A selection of 0 or beyond the rows clears the current cell as well as the highlight. If the
    // right row is already current nothing is touched, which keeps the user's column and scroll
    // position.
    if (row < 0 || row >= s.rows->rowCount()) {
      view->selectionModel()->clear();
    } else if (view->selectionModel()->currentIndex().row() != row) {
      // Finds the first visible column, so the current cell is one the user can see: with columns
      // 0 and 1 hidden it is 2. If all are hidden the search stops at the last.
      int column = 0;
      while (column + 1 < s.rows->columnCount() && view->isColumnHidden(column)) ++column;
      const QModelIndex at = s.rows->index(row, column);
      view->selectionModel()->setCurrentIndex(
          at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      view->scrollTo(at);
    }
  }
}

void WindowView::refreshAlerts(const std::vector<int>& alerts) {
  // The old shortcuts must go first: two on the same key are ambiguous to Qt, and then neither
  // raises activated.
  for (QShortcut* shortcut : alertShortcuts_) delete shortcut;
  alertShortcuts_.clear();
  for (int code : alerts) {
    const std::optional<QKeySequence> keys = keySequenceOf(code);
    // A code that has no key sequence gets no shortcut.
    if (!keys) continue;
    auto* shortcut = new QShortcut(*keys, this);
    // The shortcut works only while the focus is inside this window, so several windows of one
    // frame can use the same key.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, code] { post(ui::Event::alertKey(code)); });
    alertShortcuts_.push_back(shortcut);
  }
}

}  // namespace kerv::qt
