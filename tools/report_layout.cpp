/*
 * Sets up the page shared by several reports; declarePage must run before addColumnHeadings, which
 * makes its bold font from the report's font.
 */
#include "tools/report_layout.h"

#include <algorithm>

namespace kerv::tools {

void declarePage(report::Report& report, ReportPage page) {
  report.font = page.font;
  report.headerAt = report::Point{344, 281};
  report.body = page.body;
  page.header.typeface = page.font.face;
  core::addCommonPageHeader(report.pageHeader, page.header);
}

void addColumnHeadings(report::Report& report, const posting::ReportHeadings& headings) {
  report::Font bold = report.font;
  bold.style = report::kBold;
  for (const auto& [x, text] : headings)
    report.pageHeader.add(report::fixedText(x, kHeadingsY, 1000, 200, text)).font = bold;
  // A header that is already taller than kPageHeaderHeight keeps its height.
  report.pageHeader.height = std::max(report.pageHeader.height, kPageHeaderHeight);
}

}  // namespace kerv::tools
