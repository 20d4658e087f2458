// The layout every posting report shares: its lines start below the column headings of the
// page header, whatever area its layout template gives them.
#include <gtest/gtest.h>

#include "posting/posting_report_layout.h"

namespace kerv::posting {
namespace {

TEST(PostingReportLayout, TheLinesStartBelowTheColumnHeadings) {
  PostingReportStyle style;
  style.key = "Kerv:RptPrueba";
  style.reportTypeface = "Arial";
  // The areas of the order, commitment and note reports' templates.
  for (const report::Rect area :
       {report::Rect{344, 1854, 7875, 8708}, report::Rect{344, 1906, 7875, 8656},
        report::Rect{344, 2042, 7875, 8521}}) {
    PostingReportBands bands;
    bands.body = area;
    bands.title = [] { return reportText("Prueba"); };
    bands.lineHeadings = {{0, "Cuenta"}};
    bands.breakName = "Comprobante";
    bands.voucherKey = [] { return reportText("1"); };
    report::Report layout;
    addPostingReportBands(layout, style, std::move(bands));
    const int headingsBottom = layout.headerAt->y + layout.pageHeader.height;
    int lowest = 0;
    for (const report::Control& c : layout.pageHeader.controls)
      lowest = std::max(lowest, layout.headerAt->y + c.y + c.height);
    EXPECT_LE(lowest, headingsBottom);
    ASSERT_TRUE(layout.body);
    EXPECT_GE(layout.body->y, headingsBottom) << area.y;
    EXPECT_EQ(layout.body->y + layout.body->height, area.y + area.height) << "the bottom is kept";
  }
}

}  // namespace
}  // namespace kerv::posting
