#pragma once
// The layout the posting reports (orders, commitments, financial notes) share: the report's
// font and areas, the common page header with three rows of column headings, and the break
// on the voucher with its heading and its totals footer. Each report adds its own heading
// fields and detail bands; where the reports differ in typefaces the style says so
// (posting/posting_report_styles.h).
//
//   report::Break& voucher = posting::addPostingReportBands(layout(), kStyle, {
//       .body = {344, 1854, 7875, 8708}, .title = [this] { return Value(title_); },
//       .documentHeadings = {{0, "Comprobante"}, ...}, .lineHeadings = {{0, "Cuenta"}, ...},
//       .breakName = "MCPCNS", .voucherKey = ..., .voucherHeading = {...},
//       .debits = [this] { return reportNumber(debits_); }, .credits = ...});
//   report::Band& lines = layout().addDetail("Linea", 281);
//   posting::addReportFields(lines, {...}, kStyle.lineTypeface);
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/report_output.h"
#include "outside/zunel/records.h"
#include "platform/report/report.h"
#include "posting/posting_report_styles.h"

namespace kerv::posting {

// The height of one row of fields or headings.
inline constexpr int kReportRowHeight = 140;

// A text shown without trailing blanks.
report::Value reportText(std::string_view text);
report::Value reportNumber(double value);

// One text or number field of a band, one row high: name, place, width, picture and value.
struct ReportField {
  const char* name;
  int x, y, width;
  const char* picture;
  report::Binding value;
  report::Align align = report::Align::Left;
};

// The fields, in order; with a typeface, each field takes the band's font in that typeface.
void addReportFields(report::Band& band, std::vector<ReportField> fields,
                     std::string_view typeface = {});

// The report text line of a note's voucher line: the first field, then the line's invoice,
// account and its name, value, nature and dimensions, each without trailing blanks.
template <class Line>
std::vector<std::string> NoteLineTextFields(std::string first, const Line& l,
                                            std::string accountName) {
  return {std::move(first),
          l.REFERENCIA2.clip(),
          l.CUENTA.clip(),
          std::move(accountName),
          core::amountField(l.VALOR),
          l.TIPO.clip(),
          l.SUCURSAL.clip(),
          l.UBICACION.clip(),
          l.CCOSTO.clip(),
          l.IDTERCERO.clip(),
          l.DPTO.clip(),
          l.PROYECTO.clip(),
          l.PRODUCTO.clip(),
          l.SUBGRUPO.clip(),
          l.GRUPO.clip(),
          l.SECCION.clip(),
          l.AREA.clip()};
}

// Column headings of one row: place and text.
using ReportHeadings = std::vector<std::pair<int, const char*>>;

struct PostingReportBands {
  report::Rect body;  // the printing area of the style's layout template
  report::Binding title;
  ReportHeadings documentHeadings;  // first row: the voucher heading's columns
  ReportHeadings lineHeadings;      // second row: the line's columns (the third: its dimensions)
  std::string breakName;
  report::Binding voucherKey;
  std::vector<ReportField> voucherHeading;  // in the style's heading typeface
  const char* totalsPicture = "@n-18.2";    // the totals, in the style's line typeface
  report::Binding debits;
  report::Binding credits;
};

// True when a voucher line's third party and ten dimensions are all blank: its report prints
// no dimension line for it.
bool dimensionsBlank(const zunel::MCH_Record& line);

// The dimension line of a posting report, under the third row of headings: the third party and
// the ten dimensions of `line` (the report's current line), each "@s10".
void addDimensionBand(report::Report& report, const std::string& name,
                      const zunel::MCH_Record& line);

// The report text line of a voucher line: the observation, account, value, nature, account
// name, base, percentage, third party and dimensions.
std::vector<std::string> lineTextFields(std::string_view observation, const zunel::MCH_Record& line,
                                        std::string_view accountName);

// The report's font (the style's typeface, 7 points), header place and body; the common page
// header with the three heading rows; the voucher break with its heading (180 high) and the
// footer "Total Debitos :" / "Total Creditos :" (200 high). Returns the break.
report::Break& addPostingReportBands(report::Report& report, const PostingReportStyle& style,
                                     PostingReportBands bands);

}  // namespace kerv::posting
