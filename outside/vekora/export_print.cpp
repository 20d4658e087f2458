/*
 * Lays a sheet out as a one-band report and runs its rows through the report engine to get the
 * pages. The column widths are settled first, since they decide the orientation and the scale that
 * the header and detail controls are then placed with. Each column's detail control has a name
 * made from its position, and the printing loop fills the controls by that same name before it
 * prints the band.
 */
#include "outside/vekora/export_print.h"

#include <algorithm>
#include <string>

#include "platform/report/engine.h"

namespace vekora {
namespace {

namespace report = kerv::report;

constexpr int kCharWidth = 60;  // thousandths of an inch per character at 8 points
constexpr int kLineHeight = 160;

// At least 1, so that a column with neither width nor title still takes some room.
int characters(const ExportColumn& c) {
  return std::max<int>(c.width > 0 ? c.width : static_cast<int>(c.title.size()), 1);
}

std::string cellName(std::size_t column) { return "c" + std::to_string(column + 1); }

}  // namespace

report::PageList printSheet(const ExportSheet& sheet) {
  report::Report layout;
  layout.font = report::Font{"Arial", 8};
  int total = 0;
  for (const auto& c : sheet.columns) total += characters(c) * kCharWidth;
  // The orientation is chosen before the usable width is read again, because turning the page
  // changes pageWidth().
  layout.setLandscape(total > layout.pageWidth() - layout.marginLeft - layout.marginRight);
  const int usable = layout.pageWidth() - layout.marginLeft - layout.marginRight;
  // Columns are only shrunk, never stretched: a total of 12000 on 9000 usable gives 0.75, and a
  // 20-character column goes from 1200 to 900.
  const double scale = total > usable ? static_cast<double>(usable) / total : 1.0;

  // With titles the header is 520 high: the sheet title fills 0 to 200, the column titles 320 to
  // 480, and the rule is drawn at 500.
  layout.pageHeader.height = sheet.withTitles ? 3 * kLineHeight + 40 : 2 * kLineHeight;
  layout.pageHeader.add(report::fixedText(0, 0, usable, kLineHeight + 40, sheet.title)).font =
      report::Font{"Arial", 11, 0, report::kBold};
  report::Band& detail = layout.addDetail("fila", kLineHeight);
  int x = 0;
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    const ExportColumn& c = sheet.columns[i];
    // Rounded down, so the columns together do not pass the usable width.
    const int width = static_cast<int>(characters(c) * kCharWidth * scale);
    const auto align = c.kind == CellKind::Number ? report::Align::Right : report::Align::Left;
    if (sheet.withTitles) {
      layout.pageHeader.add(
          report::fixedText(x, 2 * kLineHeight, width, kLineHeight, c.title, align));
    }
    detail.add(report::valueString(cellName(i), x, 0, width, kLineHeight, ""));
    detail.controls.back().align = align;
    x += width;
  }
  layout.pageHeader.add(report::line(0, layout.pageHeader.height - 20, usable, 0));
  layout.pageFooter.height = kLineHeight;
  layout.pageFooter.add(report::fixedText(
      0, 0, usable, kLineHeight,
      "Página " + std::string(report::kPageToken) + " de " + std::string(report::kPagesToken),
      report::Align::Right));

  report::ReportEngine engine(std::move(layout));
  engine.open();
  for (const auto& row : sheet.rows) {
    // Blank cells are set too, so each printed row has its own value in every control.
    for (std::size_t i = 0; i < row.size(); ++i) engine.setValue(cellName(i), row[i].shown);
    engine.print("fila");
  }
  return engine.close();
}

}  // namespace vekora
