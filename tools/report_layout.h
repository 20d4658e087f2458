#pragma once
// What the reports of the ledger tools share on their pages: the font, the page header at
// (344, 281) with the common header, the body, and the row of bold column headings under it.
#include "core/report_header.h"
#include "platform/report/report.h"
#include "posting/posting_report_layout.h"

namespace kerv::tools {

// The y of the column headings in the page header, and the header's height below them.
inline constexpr int kHeadingsY = core::kCommonHeaderHeight + 20;
inline constexpr int kPageHeaderHeight = 1469;

struct ReportPage {
  report::Font font;
  report::Rect body;
  core::PageHeaderOptions header;  // its typeface is the font's
};
void declarePage(report::Report& report, ReportPage page);

// The headings (x, text) in the report's font, bold, at kHeadingsY; the header made
// kPageHeaderHeight tall.
void addColumnHeadings(report::Report& report, const posting::ReportHeadings& headings);

}  // namespace kerv::tools
