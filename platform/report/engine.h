#pragma once
// Prints a report into pages the way a procedure drives it: open(), print(detail band) for
// each row, close(). The engine starts pages with the page header, moves to a new page when
// a band does not fit above the page footer, prints group footers and headers when a break's
// value changes, keeps the running totals, and numbers the pages.
// One engine belongs to the thread of the procedure that prints it.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/report/page_list.h"
#include "platform/report/report.h"

namespace kerv::report {

class ReportEngine {
 public:
  explicit ReportEngine(Report report);
  ReportEngine(const ReportEngine&) = delete;
  ReportEngine& operator=(const ReportEngine&) = delete;

  // The layout, to adjust before open() (font, orientation, logo); fixed once open.
  Report& report() { return report_; }
  const Report& report() const { return report_; }

  void open();
  bool isOpen() const { return open_; }

  // The value that the controls of that name show from now on, instead of their binding.
  void setValue(std::string_view controlName, Value value);

  // Prints a detail band (with the breaks and page changes it causes).
  // Throws std::invalid_argument for a band the report does not have.
  void print(std::string_view detailBand);
  // Ends the current page: the next band prints on a new page.
  void endPage();
  // Closes the open groups (their footers), prints the closing band and the last page
  // footer, writes the page count into the texts that show it, and hands over the pages.
  PageList close();

  // The number of the page being printed (1-based); 0 before the first page.
  int pageNumber() const { return static_cast<int>(pages_.size()); }
  // Detail bands printed so far.
  long printed() const { return printed_; }
  // Called after every detail band with the number printed and the current page.
  void onProgress(std::function<void(long printed, int page)> listener) {
    progress_ = std::move(listener);
  }

 private:
  struct Accumulator {
    double sum = 0;
    long count = 0;
  };
  struct GroupState {
    std::optional<Value> key;
    std::vector<Value> footerValues;  // the footer's values as they were at the group's last row
  };
  struct PendingCount {
    std::size_t page = 0, item = 0;
    std::string text;  // the item's text with the page count still to write in
  };

  void requireOpen() const;
  std::vector<std::size_t> breaksOf(std::string_view detail) const;
  void closeGroup(std::size_t index);
  void keepTogether(int height);
  void flow(const Band& band, const std::vector<Value>* values = nullptr);
  void place(const Band& band, Point origin, const std::vector<Value>* values);
  void startPage();
  void finishPage();
  Value valueOf(const Control& control) const;
  double totalOf(const Control& control) const;
  void tally(std::string_view detail);
  void resetTotals(TotalScope scope, std::string_view group = {});
  std::vector<Value> snapshot(const Band& band) const;

  Report report_;
  bool open_ = false;
  bool pageOpen_ = false;
  int cursor_ = 0;
  long printed_ = 0;
  std::vector<Page> pages_;
  std::vector<GroupState> groups_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, const Control*, std::less<>> named_;
  std::map<const Control*, Accumulator> totals_;
  std::vector<PendingCount> pendingCounts_;
  std::function<void(long, int)> progress_;
};

}  // namespace kerv::report
