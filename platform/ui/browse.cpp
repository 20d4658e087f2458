/*
 * A list control is filled a page at a time from a filter, an order and, for a child list, a
 * condition taken from the parent's highlighted row. Window events come in through TakeEvent,
 * which moves the highlight, loads further rows, picks a row for a lookup or runs an update.
 * Loading and highlight changes made here pass on to the child lists, so a chain of lists stays in
 * step. Sort orders, filter and parent belong before the first load, since setting them reloads
 * nothing.
 */
#include "platform/ui/browse.h"

#include <algorithm>

#include "platform/ui/error_manager.h"
#include "platform/ui/request.h"
#include "platform/ui/typed_keys.h"

namespace kerv::ui {

BrowseBase::BrowseBase(WindowManager& manager, std::string_view list)
    : manager_(manager), list_(list) {
  manager.AddItem(*this);
}

Control& BrowseBase::listControl() { return manager_.window().control(list_); }

// The control's selection is 1-based and may be stale: anything outside the rows held, such as 5
// with 3 rows, counts as no row.
std::size_t BrowseBase::highlighted() {
  const int selected = listControl().selected();
  return selected > 0 && static_cast<std::size_t>(selected) <= count_
             ? static_cast<std::size_t>(selected)
             : 0;
}

void BrowseBase::AddSortOrder(data::KeyRef key, std::string_view tab) {
  // The first order added is the default when no tab decides.
  orders_.push_back({key, std::string(tab)});
}

void BrowseBase::SetFilter(std::string where) { filter_ = std::move(where); }

void BrowseBase::SetParent(BrowseBase& parent, std::function<std::string()> relation) {
  parent_ = &parent;
  relation_ = std::move(relation);
  // The parent keeps a plain pointer, so the child must stay alive and in place while the parent
  // can reload. Parents must not form a circle, because each reload resets the children in turn.
  parent.children_.push_back(this);
}

void BrowseBase::SetSelectButton(std::string_view control) { select_ = control; }

void BrowseBase::SetUpdateButtons(UpdateButtons buttons, int number) {
  update_ = std::move(buttons);
  updateNumber_ = number;
}

bool BrowseBase::runUpdate(const std::string& control) {
  const auto is = [&](const std::string& button) {
    // A button left unnamed matches no control.
    return !button.empty() && control == nameKey(button);
  };
  int request = 0;
  if (is(update_.insert)) {
    request = InsertRequest;
  } else if (is(update_.change)) {
    request = ChangeRequest;
  } else if (is(update_.remove)) {
    request = DeleteRequest;
  } else {
    return false;
  }
  // Taken before the update runs, because the reload after it can move the selection.
  const std::size_t row = highlighted();
  if (request != InsertRequest) {
    if (row == 0) return true;  // nothing to change or delete
    if (!fetchRow(row)) {       // another user deleted it: show the rows as they are
      ResetSort(true);
      return true;
    }
  }
  if (manager_.Run(updateNumber_, request) == RequestCompleted) {
    ResetSort(true);
    // The old position is kept within the new rows: after deleting row 5 of 5, row 4 is
    // highlighted. An insert without a highlighted row ends on row 1.
    if (count_ > 0)
      listControl().select(static_cast<int>(std::min(std::max<std::size_t>(row, 1), count_)));
    resetChildren();
  }
  return true;
}

void BrowseBase::LoadAll(bool all) {
  loadAll_ = all;
  // A limit of 0 means no limit.
  limit_ = all ? 0 : PageRows;
}

const BrowseBase::SortOrder* BrowseBase::currentOrder() {
  if (orders_.empty()) return nullptr;
  for (const SortOrder& order : orders_) {
    if (order.tab.empty()) continue;
    const Control& tab = manager_.window().control(order.tab);
    Control& sheet = manager_.window().control(tab.state().parent);
    const auto tabs = manager_.window().children(sheet.name());
    const int shown = sheet.selected();
    // The sheet's selection is 1-based and its children are in tab order, so selection 2 is
    // compared with tabs[1].
    if (shown > 0 && static_cast<std::size_t>(shown) <= tabs.size() && tabs[shown - 1] == &tab) {
      return &order;
    }
  }
  return &orders_.front();
}

void BrowseBase::Reset(bool force) {
  // Without force this loads only the first time.
  if (force || !loadedOnce_) ResetSort(true);
}

void BrowseBase::ResetSort(bool force) {
  if (!force && loadedOnce_) return;
  // Starts over from the normal limit, even if a search had read all the rows.
  limit_ = loadAll_ ? 0 : PageRows;
  reload(limit_);
}

void BrowseBase::reload(std::size_t limit) {
  // The list is tied to its source once; later loads only replace the rows.
  if (!loadedOnce_) listControl().from(source());
  loadedOnce_ = true;
  if (!select_.empty() && !selecting()) manager_.window().control(select_).hide();
  const SortOrder* order = currentOrder();
  if (!order) {
    loaded(0, false);
    return;
  }
  // When both conditions exist each gets its own parentheses, so an OR inside one cannot escape
  // the other: "a OR b" with "c" becomes "(a OR b) AND (c)".
  std::string where = filter_;
  if (parent_) {
    // The relation is asked for only while the parent has a highlighted row to build it from.
    const std::string relation = parent_->highlighted() ? relation_() : std::string();
    if (relation.empty()) {  // no parent row: no child rows
      clearRows();
      listControl().display();
      // Empties the lists below this one as well, since it now has no highlighted row.
      resetChildren();
      return;
    }
    where = where.empty() ? relation : "(" + where + ") AND (" + relation + ")";
  }
  status_ = load(where, order->key, limit);
  if (status_ != 0 && manager_.Errors) {
    manager_.Errors->ThrowFile(status_, list_, data::lastError().driverMessage);
  }
  listControl().display();
  resetChildren();
}

void BrowseBase::stepTo(char typed) {
  const SortOrder* order = currentOrder();
  if (!order) return;
  // The order points into orders_, so the distance from its start is the index stepLocate takes.
  const auto index = static_cast<std::size_t>(order - orders_.data());
  std::size_t row = stepLocate(index, typed);
  if (row == 0 && more_) {  // the row may be past the page held: read them all
    const int kept = listControl().selected();
    reload(0);
    row = stepLocate(index, typed);
    // Nothing found: the reload may have moved the highlight, so it goes back.
    if (row == 0) listControl().select(kept);
  }
  if (row == 0) return;
  listControl().select(static_cast<int>(row));
  resetChildren();
}

void BrowseBase::loaded(std::size_t count, bool more) {
  count_ = count;
  more_ = more;
}

void BrowseBase::resetChildren() {
  for (BrowseBase* child : children_) child->ResetSort(true);
}

Level BrowseBase::TakeEvent() {
  const Event& e = manager_.event();
  const std::string control = nameKey(e.control);
  if (control.empty()) return Level::Benign;
  if (control == nameKey(list_)) {
    if (e.kind == EventKind::NewSelection) {
      // Reaching the last row held while more exist fetches the next rows. continuing_ is set only
      // around this reload, to tell it from one that starts over.
      if (more_ && highlighted() == count_) {
        const int keep = listControl().selected();
        continuing_ = true;
        reload(PageRows);
        continuing_ = false;
        listControl().select(keep);
      }
      // Comes after the selection is put back, so the children follow the row highlighted now
      // rather than the one during the reload.
      resetChildren();
    } else if (e.kind == EventKind::Accepted &&
               (e.keyCode == keys::MouseLeft2 || e.keyCode == keys::EnterKey) && selecting() &&
               highlighted() != 0) {
      // A double click or Enter on a row of a lookup picks it.
      takeRow(highlighted());
      manager_.SetResponse(RequestCompleted);
    } else if (e.kind == EventKind::Accepted && typedCharacter(e.keyCode)) {
      stepTo(static_cast<char>(e.keyCode));
    }
    return Level::Benign;
  }
  if (e.kind == EventKind::TabChanged) {
    for (const SortOrder& order : orders_) {
      if (order.tab.empty()) continue;
      // Any order on this sheet is enough to reload; currentOrder then finds the tab now shown.
      if (nameKey(manager_.window().control(order.tab).state().parent) == control) {
        ResetSort(true);
        break;
      }
    }
    return Level::Benign;
  }
  if (e.kind != EventKind::Accepted) return Level::Benign;
  if (!select_.empty() && control == nameKey(select_)) {
    // Outside a lookup, or with no row highlighted, the button does nothing.
    if (selecting() && highlighted() != 0) {
      takeRow(highlighted());
      manager_.SetResponse(RequestCompleted);
    }
    return Level::Benign;
  }
  // Update buttons come first; any other accepted control is tried as an entry whose text locates
  // a row, and the highlight stays when none is found.
  if (runUpdate(control)) return Level::Benign;
  if (Control* entry = manager_.window().find(control)) {
    if (const std::size_t row = locate(control, entry->text()); row != 0) {
      listControl().select(static_cast<int>(row));
      resetChildren();
    }
  }
  return Level::Benign;
}

}  // namespace kerv::ui
