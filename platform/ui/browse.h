#pragma once
// A list filled from one table's rows: an SQL filter over the table (known as "A" in it),
// sort orders by key chosen by the sheet's tab, entry and step locators, a child list limited
// by the row its parent list highlights, a row-preparation step before each row is shown, and
// a select button that only shows when the procedure was started with the select request.
//
//   BrowseClass<CIG_Record> browse(manager, "?BROWSE:1", CIG,
//       [](const CIG_Record& r, RowWriter& out) { out.cell(r.N_ORDEN).cell(PRO.RAZONSOCIAL); });
//   browse.AddSortOrder(CIG.CIGLLAVE1, "?TAB:6");
//   browse.AddSortOrder(CIG.CIGLLAVE, "?TAB:3");
//   browse.AddStepLocator([](const CIG_Record& r) { return r.IDTERCERO.str(); });
//   browse.SetSelectButton("?Select:2");
//   browse.SetFilter("A.CLASE = 'P'");
//   manager.Reset(true);
//
// The list holds a page of rows (PageRows) and reads the next page, after the last row read,
// when the user reaches its last row; LoadAll(true) makes it hold every row of the filter.
// Selecting a row (the select button, or a double click while selecting) copies it into the table's
// record buffer and ends the window with the completed response.
//
// Insert, change and delete buttons call the window's update procedure through
// Run(number, request), change and delete with the highlighted row read again by the table's
// primary key (the row put() and del() then write; a table without a unique key offers no
// change or delete); a completed update reads the rows again:
//
//   browse.SetUpdateButtons({.insert = "?Insert", .change = "?Change", .remove = "?Delete"}, 1);
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/page_query.h"
#include "platform/data/table.h"
#include "platform/ui/window_manager.h"

namespace kerv::ui {

class BrowseBase : public WindowComponent {
 public:
  static constexpr std::size_t PageRows = 100;

  BrowseBase(WindowManager& manager, std::string_view list);

  void AddSortOrder(data::KeyRef key, std::string_view tab = "");
  std::size_t sortOrders() const { return orders_.size(); }
  // The view's filter (SQL over the table, which it may call "A"); empty: every row.
  void SetFilter(std::string where);
  const std::string& filter() const { return filter_; }
  // A child list: its rows are limited by a condition its parent's highlighted row gives.
  void SetParent(BrowseBase& parent, std::function<std::string()> relation);
  void SetSelectButton(std::string_view control);
  struct UpdateButtons {
    std::string insert;
    std::string change;
    std::string remove;
  };
  // The buttons that run the update procedure `number` with the insert, change and delete
  // requests (an empty name: no such button).
  void SetUpdateButtons(UpdateButtons buttons, int number);
  // Holds every row of the filter (true) or a page at a time (false).
  void LoadAll(bool all);
  bool loadsAll() const { return loadAll_; }

  // Reads the rows again when forced or not read yet, in the order of the tab shown.
  void Reset(bool force) override;
  void ResetSort(bool force);
  Level TakeEvent() override;

  std::size_t rowCount() const { return count_; }
  bool moreRows() const { return more_; }
  // The error code of the last read (0 none); the driver's message is in data::lastError().
  int status() const { return status_; }
  bool selecting() const { return manager_.Request == SelectRequest; }

 protected:
  // Reads up to `limit` rows of the walk (0: all); returns the error code of the walk. While
  // continuing() the rows come after those already read, and are added to them.
  virtual int load(std::string_view where, data::KeyRef key, std::size_t limit) = 0;
  bool continuing() const { return continuing_; }
  virtual std::size_t locate(std::string_view locatorControl, std::string_view text) = 0;
  // The row the step locator of sort order `order` (0-based) finds for a typed letter or
  // digit; 0: none, or the order has no step locator.
  virtual std::size_t stepLocate(std::size_t order, char typed) = 0;
  virtual void takeRow(std::size_t row) = 0;  // the row into the table's record buffer
  // The row read again by the table's primary key, so that it is the row put() and del()
  // write; false when it is no longer there.
  virtual bool fetchRow(std::size_t row) = 0;
  virtual RowSource source() = 0;  // the rows read, for the list control
  virtual void clearRows() = 0;    // no rows held (a child whose parent shows none)
  void loaded(std::size_t count, bool more);
  Control& listControl();
  std::size_t highlighted();  // 0 none

  WindowManager& manager_;
  std::string list_;

 private:
  struct SortOrder {
    data::KeyRef key;
    std::string tab;
  };
  const SortOrder* currentOrder();
  void reload(std::size_t limit);
  // The step locator of the order shown, for a character typed on the list.
  void stepTo(char typed);
  void resetChildren();
  // Runs the update procedure for the button, when it is one of the update buttons.
  bool runUpdate(const std::string& control);

  std::vector<SortOrder> orders_;
  std::string filter_;
  BrowseBase* parent_ = nullptr;
  std::function<std::string()> relation_;
  std::vector<BrowseBase*> children_;
  std::string select_;
  UpdateButtons update_;
  int updateNumber_ = 0;
  bool loadAll_ = false;
  bool loadedOnce_ = false;  // the list control shows this browse's rows
  bool continuing_ = false;  // the next page is being read
  std::size_t limit_ = PageRows;
  std::size_t count_ = 0;
  bool more_ = false;
  int status_ = 0;
};

template <class R>
class BrowseClass : public BrowseBase {
 public:
  using Fields = std::function<void(const R&, RowWriter&)>;

  BrowseClass(WindowManager& manager, std::string_view list, data::Table<R>& table, Fields fields)
      : BrowseBase(manager, list), table_(table), fields_(std::move(fields)) {}

  enum class RowCheck {
    Keep,  // the row is listed
    Skip,  // the row is left out and the walk goes on
    Stop,  // the row is left out and the walk ends (the rows after it are out of range)
  };
  // Row validation: runs with the row in the table's record buffer, before SetQueueRecord.
  virtual RowCheck ValidateRecord() { return RowCheck::Keep; }

  // Row preparation: runs with the row in the table's record buffer, before its cells are
  // taken (lookups of other tables for the row's columns).
  virtual void SetQueueRecord() {}

  // Accepting the entry positions the list on the first row whose field begins with the
  // typed text (texts compared without trailing blanks and letter case), else on the first
  // that contains it.
  void AddLocator(std::string_view entry, std::function<std::string(const R&)> field) {
    locators_.push_back({nameKey(entry), std::move(field), false});
  }
  // Accepting the entry positions the list on the first row whose field is at or after the
  // typed text (compared as AddLocator compares), the list being in the field's order; on the
  // last row when none is.
  void AddPositionalLocator(std::string_view entry, std::function<std::string(const R&)> field) {
    locators_.push_back({nameKey(entry), std::move(field), true});
  }

  // A letter or digit typed on the list (its key code, letters in upper case) moves the
  // selection to the first row, from the top, whose field begins with it (letter case
  // ignored), while the sort order added last is shown; a page that holds no such row makes
  // the list read every row. No row begins with it: the selection stays.
  void AddStepLocator(std::function<std::string(const R&)> field) {
    if (sortOrders() == 0) return;
    steps_.resize(sortOrders());
    steps_.back() = std::move(field);
  }

  const std::vector<R>& rows() const { return rows_; }
  // The cells the list shows for row i (1-based), as they were when the row was read.
  const std::vector<RowWriter::Item>& cells(std::size_t row) const { return cells_[row - 1]; }
  // The highlighted row, or null.
  const R* current() {
    const std::size_t i = highlighted();
    return i == 0 ? nullptr : &rows_[i - 1];
  }

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    if (!continuing()) {
      rows_.clear();
      cells_.clear();
      read_ = 0;
      taken_ = 0;
    }
    // One row more than the page tells whether another page follows.
    const data::PageQuery page = data::pageQuery(R::def(), where, key, limit == 0 ? 0 : limit + 1,
                                                 read_ > 0 ? &lastRead_ : nullptr, read_);
    int rc = page.sql.empty() ? table_.setFilter(where, key) : table_.sql(page.sql, page.values);
    RowWriter out;
    std::size_t taken = 0;
    bool more = false;
    while (rc == 0) {
      rc = table_.next();
      if (rc != 0) break;
      if (limit != 0 && taken == limit) {
        more = true;
        break;
      }
      ++taken;
      ++read_;
      lastRead_ = table_.record();
      const RowCheck check = ValidateRecord();
      if (check == RowCheck::Stop) {
        rc = data::kNoRecords;
        break;
      }
      if (check == RowCheck::Skip) continue;
      SetQueueRecord();
      out.reset();
      fields_(table_.record(), out);
      rows_.push_back(table_.record());
      cells_.push_back(out.items());
    }
    loaded(rows_.size(), more);
    return rc == data::kNoRecords ? 0 : rc;
  }

  std::size_t locate(std::string_view control, std::string_view text) override {
    for (const auto& [key, field, positional] : locators_) {
      if (key != nameKey(control)) continue;
      const std::string wanted = nameKey(clipView(text));
      if (positional) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
          if (nameKey(clipView(field(rows_[i]))) >= wanted) return i + 1;
        }
        return rows_.size();
      }
      std::size_t containing = 0;
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string value = nameKey(clipView(field(rows_[i])));
        if (value.starts_with(wanted)) return i + 1;
        if (containing == 0 && value.find(wanted) != std::string::npos) containing = i + 1;
      }
      return containing;
    }
    return 0;
  }

  std::size_t stepLocate(std::size_t order, char typed) override {
    if (order >= steps_.size() || !steps_[order]) return 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const std::string value = nameKey(steps_[order](rows_[i]));
      if (!value.empty() && value.front() == typed) return i + 1;
    }
    return 0;
  }

  void clearRows() override {
    rows_.clear();
    cells_.clear();
    read_ = 0;
    taken_ = 0;
    loaded(0, false);
  }

  void takeRow(std::size_t row) override { table_.record() = rows_[row - 1]; }
  bool fetchRow(std::size_t row) override {
    takeRow(row);
    const data::KeyDef* key = R::def().primaryKey();
    return key && table_.get(data::KeyRef{key->name}) == 0;
  }

  RowSource source() override {
    return {[this] { return cells_.size(); },
            [this](std::size_t i, RowWriter& out) {
              for (const auto& item : cells_[i - 1]) {
                out.push(item);
              }
            },
            [this] {  // a page read after the others only adds rows
              const std::size_t kept = std::min(taken_, cells_.size());
              taken_ = cells_.size();
              return kept;
            }};
  }

 private:
  struct Locator {
    std::string control;
    std::function<std::string(const R&)> field;
    bool positional = false;
  };
  data::Table<R>& table_;
  Fields fields_;
  std::vector<R> rows_;
  std::vector<std::vector<RowWriter::Item>> cells_;
  std::vector<Locator> locators_;
  R lastRead_{};           // the walk's last row read, listed or not
  std::size_t read_ = 0;   // rows of the walk read so far
  std::size_t taken_ = 0;  // leading rows the list control took and that are unchanged since
  std::vector<std::function<std::string(const R&)>> steps_;  // by sort order
};

}  // namespace kerv::ui
