/*
 * Lays bands out from the top of the page body down, with cursor_ as the y of the next band.
 * print() closes the groups whose key changed, prints their headers again, places the detail band
 * and then adds the row to the totals; flow() changes pages on the way, and place() turns controls
 * into page items. open() has to come before print(), because it builds the control maps that the
 * totals use. close() ends the remaining groups and the last page, then fills in the page count.
 */
#include "platform/report/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/report/value_text.h"

namespace kerv::report {
namespace {

// The search resumes after the inserted text, so a replacement that contains the token is not
// replaced again.
void replaceAll(std::string& text, std::string_view token, std::string_view by) {
  for (std::size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + by.size()))
    text.replace(at, token.size(), by);
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ReportEngine::ReportEngine(Report report) : report_(std::move(report)) {}

// Clears what an earlier run left, except values_, so values set before open() hold. The maps
// point into the control vectors of report_, so adding or removing controls or bands afterwards
// can leave dangling pointers.
void ReportEngine::open() {
  open_ = true;
  pageOpen_ = false;
  printed_ = 0;
  pages_.clear();
  pendingCounts_.clear();
  groups_.assign(report_.breaks.size(), {});
  named_.clear();
  totals_.clear();
  auto index = [&](const Band& band) {
    for (const auto& control : band.controls) {
      if (!control.name.empty()) named_.emplace(control.name, &control);
      if (control.kind == ControlKind::Total) totals_[&control] = {};
    }
  };
  index(report_.pageHeader);
  for (const auto& detail : report_.details) index(detail);
  for (const auto& group : report_.breaks) {
    index(group.header);
    index(group.footer);
  }
  index(report_.pageFooter);
  index(report_.closing);
}

void ReportEngine::setValue(std::string_view controlName, Value value) {
  values_.insert_or_assign(std::string(controlName), std::move(value));
}

void ReportEngine::requireOpen() const {
  if (!open_) throw std::logic_error("the report is not open");
}

std::vector<std::size_t> ReportEngine::breaksOf(std::string_view detail) const {
  std::vector<std::size_t> active;
  for (std::size_t i = 0; i < report_.breaks.size(); ++i)
    if (contains(report_.breaks[i].details, detail)) active.push_back(i);
  return active;
}

void ReportEngine::print(std::string_view detailBand) {
  requireOpen();
  const Band* band = report_.findDetail(detailBand);
  if (!band)
    throw std::invalid_argument("the report has no detail band " + std::string(detailBand));

  const std::vector<std::size_t> active = breaksOf(detailBand);
  std::vector<Value> keys;
  for (const std::size_t i : active)
    keys.push_back(report_.breaks[i].key ? report_.breaks[i].key() : Value{});
  // The first changed key restarts its group and the active ones after it. With breaks on region
  // and town, a new town gives changed = 1 and leaves the region open; a new region gives 0 and
  // restarts both, even if the town is equal. A group that is not open counts as changed.
  std::size_t changed = active.size();
  for (std::size_t k = 0; k < active.size(); ++k) {
    const auto& key = groups_[active[k]].key;
    if (!key || !sameValue(*key, keys[k])) {
      changed = k;
      break;
    }
  }
  // Inner groups close first, and before the page space is checked, because their footers move
  // cursor_.
  for (std::size_t k = active.size(); k-- > changed;)
    if (groups_[active[k]].key) closeGroup(active[k]);

  // The new headers and the row are measured as one block, so that a header is not left alone at
  // the bottom of a page.
  int together = band->height;
  for (std::size_t k = changed; k < active.size(); ++k)
    together += report_.breaks[active[k]].header.height;
  keepTogether(together);
  for (std::size_t k = changed; k < active.size(); ++k) {
    flow(report_.breaks[active[k]].header);
    groups_[active[k]].key = keys[k];
  }
  flow(*band);
  // Placing the band may start a page, which resets the page totals. Counting the row afterwards
  // puts it in the totals of the page it stands on.
  tally(detailBand);
  // By the time a key change is noticed, the bindings may already give the next row's values, so
  // the footer's values are saved now.
  for (const std::size_t i : active) groups_[i].footerValues = snapshot(report_.breaks[i].footer);

  ++printed_;
  if (progress_) progress_(printed_, pageNumber());
}

void ReportEngine::endPage() {
  requireOpen();
  if (pageOpen_) finishPage();
}

PageList ReportEngine::close() {
  requireOpen();
  for (std::size_t i = groups_.size(); i-- > 0;)
    if (groups_[i].key) closeGroup(i);
  if (!report_.closing.empty()) flow(report_.closing);
  if (pageOpen_) finishPage();
  const std::string count = std::to_string(pages_.size());
  // The page count is final only after the closing band and the last footer, so the saved texts
  // are completed here and put back into their items.
  for (auto& pending : pendingCounts_) {
    replaceAll(pending.text, kPagesToken, count);
    std::get<TextItem>(pages_[pending.page].items[pending.item]).text = std::move(pending.text);
  }
  pendingCounts_.clear();
  open_ = false;
  PageList finished(std::move(pages_));
  pages_.clear();
  return finished;
}

// The footer prints before the reset because its totals are read live, while its string values
// come from the snapshot.
void ReportEngine::closeGroup(std::size_t index) {
  GroupState& group = groups_[index];
  const Band& footer = report_.breaks[index].footer;
  if (!footer.empty()) flow(footer, &group.footerValues);
  resetTotals(TotalScope::Group, report_.breaks[index].name);
  group.key.reset();
}

// Ends the page early when the height would run past the body. With a body from 500 to 9500 and
// the cursor at 9300, 300 units do not fit. At the top of the body, or for a height greater than
// the body's, a new page would not help.
void ReportEngine::keepTogether(int height) {
  if (!pageOpen_) return;
  const Rect body = report_.bodyArea();
  const bool fits = cursor_ + height <= body.y + body.height;
  if (!fits && cursor_ > body.y && height <= body.height) finishPage();
}

void ReportEngine::flow(const Band& band, const std::vector<Value>* values) {
  const Rect body = report_.bodyArea();
  // A band taller than the body still prints from the top of a page and runs past the body's end;
  // testing cursor_ > body.y avoids a blank page before it.
  if (pageOpen_ && cursor_ > body.y && cursor_ + band.height > body.y + body.height) finishPage();
  if (!pageOpen_) startPage();
  place(band, {body.x, cursor_}, values);
  cursor_ += band.height;
}

void ReportEngine::startPage() {
  // The page is added first, since place() writes to pages_.back() and pageNumber() counts the
  // pages.
  pages_.push_back(Page{report_.pageWidth(), report_.pageHeight(), {}});
  pageOpen_ = true;
  cursor_ = report_.bodyArea().y;
  resetTotals(TotalScope::Page);
  place(report_.pageHeader, report_.headerOrigin(), nullptr);
}

void ReportEngine::finishPage() {
  // The footer can still show the page's totals, because they are reset only when the next page
  // starts.
  place(report_.pageFooter, report_.footerOrigin(), nullptr);
  pageOpen_ = false;
}

void ReportEngine::place(const Band& band, Point origin, const std::vector<Value>* values) {
  Page& page = pages_.back();
  for (std::size_t i = 0; i < band.controls.size(); ++i) {
    const Control& c = band.controls[i];
    const int x = origin.x + c.x, y = origin.y + c.y;
    const Font font = c.font.value_or(band.font.value_or(report_.font));
    auto addText = [&](std::string text) {
      if (!text.empty())
        page.items.emplace_back(TextItem{x, y, c.width, c.height, text, font, c.align});
    };
    switch (c.kind) {
      case ControlKind::Text: {
        std::string text = c.text;
        replaceAll(text, kPageToken, std::to_string(pageNumber()));
        // The saved index is the one addText() is about to fill: a text that holds the token is
        // not empty, so it becomes the next item.
        if (text.find(kPagesToken) != std::string::npos)
          pendingCounts_.push_back({pages_.size() - 1, page.items.size(), text});
        addText(std::move(text));
        break;
      }
      case ControlKind::String:
        addText(valueText(values && i < values->size() ? (*values)[i] : valueOf(c), c.picture,
                          c.align));
        break;
      case ControlKind::Total:
        addText(valueText(totalOf(c), c.picture, c.align));
        break;
      case ControlKind::Box:
        page.items.emplace_back(
            BoxItem{x, y, c.width, c.height, c.thickness, c.color, c.filled, c.fill});
        break;
      case ControlKind::Line:
        page.items.emplace_back(LineItem{x, y, x + c.width, y + c.height, c.thickness, c.color});
        break;
      case ControlKind::Image:
        if (!c.text.empty()) page.items.emplace_back(ImageItem{x, y, c.width, c.height, c.text});
        break;
    }
  }
}

// A value from setValue() wins over the control's own binding; with neither, the result is a
// default Value.
Value ReportEngine::valueOf(const Control& control) const {
  if (!control.name.empty())
    if (auto it = values_.find(control.name); it != values_.end()) return it->second;
  return control.value ? control.value() : Value{};
}

double ReportEngine::totalOf(const Control& control) const {
  const Accumulator& acc = totals_.at(&control);
  switch (control.total.kind) {
    case TotalKind::Count:
      return static_cast<double>(acc.count);
    case TotalKind::Average:
      return acc.count ? acc.sum / static_cast<double>(acc.count) : 0;
    case TotalKind::Sum:
      break;
  }
  return acc.sum;
}

// Adds one row to each total that counts this detail band. The amount comes from the total's own
// function, else from the control named by total.of, else from a value set under that name. Counts
// need no amount and skip this.
void ReportEngine::tally(std::string_view detail) {
  for (auto& [control, acc] : totals_) {
    const Total& total = control->total;
    if (!contains(total.tally, detail)) continue;
    ++acc.count;
    if (total.kind == TotalKind::Count) continue;
    Value value;
    if (total.value) {
      value = total.value();
    } else if (auto it = named_.find(total.of); it != named_.end()) {
      value = valueOf(*it->second);
    } else if (auto set = values_.find(total.of); set != values_.end()) {
      value = set->second;
    }
    acc.sum += numberOf(value);
  }
}

void ReportEngine::resetTotals(TotalScope scope, std::string_view group) {
  for (auto& [control, acc] : totals_)
    if (control->total.scope == scope &&
        (scope != TotalScope::Group || control->total.group == group))
      acc = {};
}

// Controls other than strings get a placeholder, so that the indexes match band.controls when
// place() looks values up.
std::vector<Value> ReportEngine::snapshot(const Band& band) const {
  std::vector<Value> values;
  values.reserve(band.controls.size());
  for (const auto& control : band.controls)
    values.push_back(control.kind == ControlKind::String ? valueOf(control) : Value{});
  return values;
}

}  // namespace kerv::report
