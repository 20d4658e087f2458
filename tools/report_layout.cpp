#include "tools/report_layout.h"

#include <algorithm>

namespace kerv::tools {

void addColumnHeadings(report::Report& report, const posting::ReportHeadings& headings) {
  report::Font bold = report.font;
  bold.style = report::kBold;
  for (const auto& [x, text] : headings)
    report.pageHeader.add(report::fixedText(x, kHeadingsY, 1000, 200, text)).font = bold;
  report.pageHeader.height = std::max(report.pageHeader.height, kPageHeaderHeight);
}

}  // namespace kerv::tools
