/*
 * Moves values between a bound variable, or a list's row source, and the state the window shows.
 * display() copies the variable into the state; setters and applyEdit() change the state, and
 * those standing for user input also set changed_; update() writes back only when that mark is
 * set. display() clears the mark, so update() must run first or a pending edit is lost. Changes to
 * the shown state go through touch(), which tells the window.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/window.h"

namespace kerv::ui {
namespace {

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Numbers are compared as numbers only when both sides hold one; a number against a text is
// compared as two texts.
bool sameValue(const Value& a, const Value& b) {
  if (std::holds_alternative<double>(a) && std::holds_alternative<double>(b)) {
    return std::get<double>(a) == std::get<double>(b);
  }
  return textEqual(VarRef::textOf(a), VarRef::textOf(b));
}

// The entry a text variable stands for: the same text, else the first entry that begins with
// it (a one-letter variable keeps the first letter of its entry); 0 when none.
int entryFor(const std::vector<std::string>& entries, std::string_view value) {
  const std::string_view v = clipView(value);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (textEqual(entries[i], v)) return static_cast<int>(i) + 1;
  }
  // Every entry begins with an empty text, so without this return a blank variable would choose
  // entry 1.
  if (v.empty()) return 0;
  const std::string key = upper(v);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (upper(entries[i]).starts_with(key)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Sets differs on a change and never clears it, so the caller must start it at false.
template <class T>
void assign(T& field, T value, bool& differs) {
  if (field != value) {
    field = std::move(value);
    differs = true;
  }
}

}  // namespace

Control::Control(Window& window, ControlKind kind, std::string name) : window_(window) {
  s_.kind = kind;
  s_.name = std::move(name);
}

void Control::touch() { window_.changed(); }

bool Control::inputKind() const {
  switch (s_.kind) {
    case ControlKind::Entry:
    case ControlKind::Text:
    case ControlKind::Choice:
    case ControlKind::Check:
    case ControlKind::Option:
      return true;
    default:
      return false;
  }
}

Control& Control::setText(std::string text) {
  if (s_.text != text) {
    s_.text = std::move(text);
    touch();
  }
  // Marked even when the text is the same, so update() still writes it to the variable; captions
  // are never marked.
  if (s_.kind == ControlKind::Entry || s_.kind == ControlKind::Text) changed_ = true;
  return *this;
}

Control& Control::prompt(std::string text) {
  s_.prompt = std::move(text);
  touch();
  return *this;
}

Control& Control::picture(std::string picture) {
  s_.picture = std::move(picture);
  touch();
  return *this;
}

Control& Control::icon(std::string file) {
  s_.icon = std::move(file);
  touch();
  return *this;
}

Control& Control::align(Align a) {
  s_.align = a;
  touch();
  return *this;
}

Control& Control::inside(std::string parent) {
  s_.parent = std::move(parent);
  touch();
  return *this;
}

Control& Control::enable(bool on) {
  // Only enabling is refused: a control kept disabled can still be disabled again, and no setter
  // here lifts the flag.
  if (on && keptDisabled_) return *this;
  if (s_.enabled != on) {
    s_.enabled = on;
    touch();
  }
  return *this;
}

Control& Control::hide(bool on) {
  if (!on && keptHidden_) return *this;
  if (s_.hidden != on) {
    s_.hidden = on;
    touch();
  }
  return *this;
}

Control& Control::keepDisabled() {
  disable();
  keptDisabled_ = true;
  return *this;
}

Control& Control::keepHidden() {
  hide();
  keptHidden_ = true;
  return *this;
}

Control& Control::setReadOnly(bool on) {
  if (s_.readOnly != on) {
    s_.readOnly = on;
    touch();
  }
  return *this;
}

Control& Control::entries(std::string_view list) {
  s_.entries.clear();
  // An empty piece between bars becomes an entry, but a trailing bar adds none because the loop
  // ends when nothing is left: "Pagar|Cobrar|" gives two entries.
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    s_.entries.emplace_back(list.substr(0, bar));
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
  // With entry 3 chosen, a new list of two entries leaves 2 chosen, so update() can't index past
  // the end.
  s_.selected = std::min<int>(s_.selected, static_cast<int>(s_.entries.size()));
  touch();
  return *this;
}

Control& Control::dropDown(bool on) {
  s_.dropDown = on;
  touch();
  return *this;
}

Control& Control::select(int index) {
  // Kinds without a case below have no upper limit; for them only a negative index is changed, to
  // 0.
  int limit = index;
  switch (s_.kind) {
    case ControlKind::Choice:
      limit = static_cast<int>(s_.entries.size());
      break;
    case ControlKind::List:
      // Counts the rows of the last display, not those the source holds now: before the first
      // display every index becomes 0.
      limit = static_cast<int>(rowCount());
      break;
    case ControlKind::Sheet:
    case ControlKind::Option:
      limit = static_cast<int>(window_.children(s_.name).size());
      break;
    default:
      break;
  }
  index = std::clamp(index, 0, std::max(limit, 0));
  if (s_.selected != index) {
    s_.selected = index;
    touch();
  }
  // Lists and sheets keep a selection but are not input, so choosing a row or tab never marks a
  // value for update().
  if (inputKind()) changed_ = true;
  return *this;
}

Control& Control::check(bool on) {
  if (s_.checked != on) {
    s_.checked = on;
    touch();
  }
  changed_ = true;
  return *this;
}

Control& Control::values(Value on, Value off) {
  on_ = std::move(on);
  off_ = std::move(off);
  return *this;
}

Control& Control::value(Value v) {
  radioValue_ = std::move(v);
  return *this;
}

Value Control::radioValue() const {
  // An empty text means no value was given and the caption stands in; a numeric 0 is kept as a
  // value.
  const auto* text = std::get_if<std::string>(&radioValue_);
  return text && text->empty() ? Value(s_.text) : radioValue_;
}

Control& Control::columns(std::vector<Column> columns) {
  s_.columns = std::move(columns);
  rowsStale_ = true;  // the rows shown went through the old pictures
  touch();
  return *this;
}

Control& Control::from(RowSource rows) {
  rows_ = std::move(rows);
  // The new source's rows have no relation to those shown, so none may be kept. Nothing is touched
  // yet, as the shown rows change only at the next display().
  rowsStale_ = true;
  return *this;
}

Control& Control::icons(std::vector<std::string> files) {
  s_.icons = std::move(files);
  touch();
  return *this;
}

const Row* Control::row(std::size_t index) const {
  if (index < 1 || index > rowCount()) return nullptr;
  return &(*s_.rows)[index - 1];
}

Control& Control::range(int low, int high) {
  s_.low = low;
  s_.high = high;
  touch();
  return *this;
}

Control& Control::progress(int value) {
  if (s_.progress != value) {
    s_.progress = value;
    touch();
  }
  return *this;
}

Control& Control::bind(VarRef var) {
  var_ = std::move(var);
  return *this;
}

void Control::display() {
  bool differs = false;
  if (s_.kind == ControlKind::List) {
    displayRows();
  } else if (var_) {
    const Value v = var_.get();
    switch (s_.kind) {
      case ControlKind::String:
      case ControlKind::Entry:
      case ControlKind::Text:
        assign(s_.text, showValue(v, s_.picture), differs);
        break;
      case ControlKind::Choice:
        // A numeric variable holds the entry's position, limited to the list: 5 with two entries
        // shows entry 2. A text variable is looked up by its text.
        assign(s_.selected,
               var_.numeric() ? std::clamp(static_cast<int>(VarRef::numberOf(v)), 0,
                                           static_cast<int>(s_.entries.size()))
                              : entryFor(s_.entries, VarRef::textOf(v)),
               differs);
        break;
      case ControlKind::Check:
        assign(s_.checked, sameValue(v, on_), differs);
        break;
      case ControlKind::Option: {
        // The first radio whose value matches wins; when none does, 0 leaves the group with no
        // choice.
        int chosen = 0, index = 0;
        for (Control* radio : window_.children(s_.name)) {
          ++index;
          if (sameValue(v, radio->radioValue())) {
            chosen = index;
            break;
          }
        }
        assign(s_.selected, chosen, differs);
        break;
      }
      case ControlKind::Progress:
        assign(s_.progress, static_cast<int>(VarRef::numberOf(v)), differs);
        break;
      default:
        break;
    }
  }
  if (differs) touch();
  changed_ = false;
}

void Control::displayRows() {
  if (!rows_) return;
  const std::size_t count = rows_.count();
  // Asked even when the answer is dropped below, because the call can change the source:
  // BrowseClass notes here that all its present rows have been taken.
  std::size_t kept = rows_.kept ? rows_.kept() : 0;
  if (!s_.rows || rowsStale_) kept = 0;
  // Kept rows can exceed neither the source nor the list shown, which also stops count - kept from
  // wrapping below zero. With 100 rows shown and a second page of 100 read, kept is 100 and only
  // rows 101 to 200 are filled.
  kept = std::min({kept, count, s_.rows ? s_.rows->size() : std::size_t{0}});
  rowsStale_ = false;
  std::vector<Row> added;
  added.reserve(count - kept);
  RowWriter out;
  for (std::size_t i = kept + 1; i <= count; ++i) {
    out.reset();
    rows_.fill(i, out);
    Row row;
    row.cells.reserve(out.items().size());
    for (std::size_t c = 0; c < out.items().size(); ++c) {
      const auto& item = out.items()[c];
      // A row may have more cells than there are columns; the extra ones are shown with an empty
      // picture.
      const std::string& picture = c < s_.columns.size() ? s_.columns[c].picture : std::string();
      row.cells.push_back({showValue(item.value(), picture), item.icon, item.colors});
    }
    added.push_back(std::move(row));
  }
  // The rows kept are the same by the source's word: only those taken again are compared.
  bool differs = !s_.rows || s_.rows->size() != count;
  for (std::size_t i = 0; !differs && i < added.size(); ++i) {
    differs = (*s_.rows)[kept + i] != added[i];
  }
  if (differs) {
    // Builds a new list instead of changing the old one, so a copy of the state that shares the
    // old pointer keeps its rows as they were.
    auto rows = std::make_shared<RowList>(s_.rows ? s_.rows->prefix(kept) : RowList());
    rows->append(std::move(added));
    s_.rows = std::move(rows);
    touch();
  }
  const int n = static_cast<int>(count);
  // A list with rows always has one highlighted: 0 becomes 1, and a selection past the end moves
  // to the last row.
  const int selected = n == 0 ? 0 : std::clamp(s_.selected, 1, n);
  if (selected != s_.selected) {
    s_.selected = selected;
    touch();
  }
}

void Control::update() {
  // An unchanged control must not write back, or it would overwrite a value the program gave the
  // variable since the last display.
  if (!changed_ || !var_) return;
  switch (s_.kind) {
    case ControlKind::Entry:
    case ControlKind::Text:
      var_.set(readValue(s_.text, s_.picture, var_.numeric()));
      break;
    case ControlKind::Choice:
      if (var_.numeric()) {
        var_.set(static_cast<double>(s_.selected));
      } else {
        // Stores the whole entry, or an empty text when none is chosen.
        var_.set(s_.selected > 0 ? s_.entries[s_.selected - 1] : std::string());
      }
      break;
    case ControlKind::Check:
      var_.set(s_.checked ? on_ : off_);
      break;
    case ControlKind::Option: {
      const auto radios = window_.children(s_.name);
      // With no radio chosen the variable keeps its value.
      if (s_.selected > 0 && s_.selected <= static_cast<int>(radios.size())) {
        var_.set(radios[s_.selected - 1]->radioValue());
      }
      break;
    }
    default:
      break;
  }
  changed_ = false;
}

void Control::applyEdit(const Edit& edit) {
  // Goes through the setters so that a user's edit gets the same limits, change mark and window
  // notice as one made by the program.
  if (edit.text) setText(*edit.text);
  if (edit.choice) {
    if (s_.kind == ControlKind::Check) {
      check(*edit.choice != 0);
    } else {
      select(*edit.choice);
    }
  }
}

}  // namespace kerv::ui
