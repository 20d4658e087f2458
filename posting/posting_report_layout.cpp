/*
 * Lays out what the posting reports have in common: the page header with its rows of column
 * headings, the voucher break with its totals, and the band of a line's dimensions. Values are
 * supplied as functions attached to the controls, so the layout is built once and the data is
 * fetched later. lineTextFields gives the same line as plain text, with the dimensions in the same
 * order as the printed columns.
 */
#include "posting/posting_report_layout.h"

#include "core/report_header.h"
#include "core/report_output.h"
#include "platform/types/textfuncs.h"

namespace kerv::posting {
namespace {

// The positions advance by 700 and the order matches the fields in addDimensionBand; a column
// added or moved here must change there too, or values print under the wrong heading.
const ReportHeadings kDimensionHeadings{{0, "Tercero"},     {700, "Ccosto"},     {1400, "Depto"},
                                        {2100, "Sucursal"}, {2800, "Ubicación"}, {3500, "Area"},
                                        {4200, "Seccion"},  {4900, "Grupo"},     {5600, "SubGrupo"},
                                        {6300, "Producto"}, {7000, "Proyecto"}};

void addHeadings(report::Band& band, int y, const ReportHeadings& headings) {
  for (const auto& [x, heading] : headings) {
    band.add(report::fixedText(x, y, 700, kReportRowHeight, heading));
  }
}

}  // namespace

bool dimensionsBlank(const zunel::MCH_Record& l) {
  // Each field is clipped before joining, so one that holds only blanks counts as empty; a single
  // filled dimension makes the result false.
  return (l.IDTERCERO.clip() + l.CCOSTO.clip() + l.AREA.clip() + l.DPTO.clip() + l.GRUPO.clip() +
          l.SUBGRUPO.clip() + l.PRODUCTO.clip() + l.SECCION.clip() + l.SUCURSAL.clip() +
          l.PROYECTO.clip() + l.UBICACION.clip())
      .empty();
}

void addDimensionBand(report::Report& report, const std::string& name,
                      const zunel::MCH_Record& line) {
  report::Band& dimensions = report.addDetail(name, kReportRowHeight);
  // The pointer type requires every listed member to be a CText<21>; a field of another length
  // would not compile here.
  const std::vector<std::pair<const char*, CText<21> zunel::MCH_Record::*>> fields{
      {"QMCH:IDTERCERO", &zunel::MCH_Record::IDTERCERO},
      {"QMCH:CCOSTO", &zunel::MCH_Record::CCOSTO},
      {"QMCH:DPTO", &zunel::MCH_Record::DPTO},
      {"QMCH:SUCURSAL", &zunel::MCH_Record::SUCURSAL},
      {"QMCH:UBICACION", &zunel::MCH_Record::UBICACION},
      {"QMCH:AREA", &zunel::MCH_Record::AREA},
      {"QMCH:SECCION", &zunel::MCH_Record::SECCION},
      {"QMCH:GRUPO", &zunel::MCH_Record::GRUPO},
      {"QMCH:SUBGRUPO", &zunel::MCH_Record::SUBGRUPO},
      {"QMCH:PRODUCTO", &zunel::MCH_Record::PRODUCTO},
      {"QMCH:PROYECTO", &zunel::MCH_Record::PROYECTO}};
  int x = 0;
  for (const auto& [control, field] : fields) {
    // line is captured by reference, so it must outlive the report's use of this band, and the
    // band shows whatever line holds when the value is asked for. The member pointer is copied
    // because the loop variable is gone by then.
    addReportFields(dimensions, {{control, x, 0, 700, "@s10",
                                  [&line, f = field] { return reportText((line.*f).view()); }}});
    x += 700;
  }
}

std::vector<std::string> lineTextFields(std::string_view observation, const zunel::MCH_Record& l,
                                        std::string_view accountName) {
  // Seven fields for the observation and the account entry, then the eleven dimensions. The order
  // is the column order, so a new field shifts those after it.
  return {clip(observation),
          l.CUENTA.clip(),
          core::amountField(l.VALOR),
          l.TIPO.clip(),
          clip(accountName),
          core::amountField(l.VALORBASE),
          core::amountField(l.PORCENTAJE),
          l.IDTERCERO.clip(),
          l.CCOSTO.clip(),
          l.DPTO.clip(),
          l.SUCURSAL.clip(),
          l.UBICACION.clip(),
          l.AREA.clip(),
          l.SECCION.clip(),
          l.GRUPO.clip(),
          l.SUBGRUPO.clip(),
          l.PRODUCTO.clip(),
          l.PROYECTO.clip()};
}

report::Value reportText(std::string_view text) { return report::Value(clip(text)); }

report::Value reportNumber(double value) { return report::Value(value); }

void addReportFields(report::Band& band, std::vector<ReportField> fields,
                     std::string_view typeface) {
  for (ReportField& f : fields) {
    report::Control& c = band.add(report::valueString(f.name, f.x, f.y, f.width, kReportRowHeight,
                                                      f.picture, std::move(f.value), f.align));
    if (!typeface.empty()) {
      // Starts from the band's own font, or a default one, and changes only the face. The band's
      // font must therefore be set before its fields are added; with an empty typeface the control
      // gets no font of its own here.
      c.font = band.font.value_or(report::Font{});
      c.font->face = std::string(typeface);
    }
  }
}

// bands is taken by value because its texts and value functions are moved into the report piece by
// piece.
report::Break& addPostingReportBands(report::Report& report, const PostingReportStyle& style,
                                     PostingReportBands bands) {
  report.font.face = std::string(style.reportTypeface);
  report.font.points = 7;
  // Set before the header's bottom is worked out below, which reads it.
  report.headerAt = report::Point{344, 300};
  report.body = bands.body;

  core::addCommonPageHeader(report.pageHeader, style.header(std::move(bands.title)));
  const int headings = core::kCommonHeaderHeight;
  addHeadings(report.pageHeader, headings, bands.documentHeadings);
  addHeadings(report.pageHeader, headings + kReportRowHeight, bands.lineHeadings);
  addHeadings(report.pageHeader, headings + 2 * kReportRowHeight, kDimensionHeadings);
  // Three heading rows lie under the common header: document, line and dimensions.
  report.pageHeader.height = headings + 3 * kReportRowHeight;
  // The lines start below the column headings, whatever the layout template's area says; the
  // area keeps its bottom.
  const int headerBottom = report.headerAt->y + report.pageHeader.height;
  // With a header bottom of 1500, an area at y 1000 and 9000 high becomes y 1500 and 8500 high, so
  // its bottom stays at 10000. An area that already starts lower, or none at all, is left as it
  // is.
  if (report.body && report.body->y < headerBottom) {
    // The height goes first because it needs the old y; after the next line the difference would
    // be zero.
    report.body->height -= headerBottom - report.body->y;
    report.body->y = headerBottom;
  }

  report::Break& voucher = report.addBreak(std::move(bands.breakName), std::move(bands.voucherKey));
  voucher.header.height = 180;
  addReportFields(voucher.header, std::move(bands.voucherHeading), style.headingTypeface);

  voucher.footer.height = 200;
  const auto right = report::Align::Right;
  voucher.footer.add(report::fixedText(3000, 20, 1100, kReportRowHeight, "Total Debitos :"));
  // The picture is copied, not moved, since the credits below use it again.
  addReportFields(
      voucher.footer,
      {{"LOC:DEBITOS", 4100, 20, 1300, bands.totalsPicture, std::move(bands.debits), right}},
      style.lineTypeface);
  voucher.footer.add(report::fixedText(5500, 20, 1100, kReportRowHeight, "Total Creditos :"));
  addReportFields(
      voucher.footer,
      {{"LOC:CREDITOS", 6500, 20, 1300, bands.totalsPicture, std::move(bands.credits), right}},
      style.lineTypeface);
  // Returned by reference so that the caller can go on adding to this break.
  return voucher;
}

}  // namespace kerv::posting
