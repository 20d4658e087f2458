/*
 * Places the header's controls on the band at fixed coordinates. Fixed texts are settled when the
 * band is built, while the values are lambdas that read the globals when called, so a date or user
 * set after the layout was declared still shows. The title and company use a 12-point bold heading
 * font and the rest a 9-point one, both in the typeface of the options.
 */
#include "core/report_header.h"

#include <algorithm>

#include "core/report_output.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {
namespace {

report::Value textOf(std::string_view s) { return clip(s); }

}  // namespace

void addCommonPageHeader(report::Band& header, const PageHeaderOptions& options) {
  using report::Align;
  report::Font face;
  face.face = options.typeface;
  face.points = 9;
  report::Font heading = face;
  heading.points = 12;
  heading.style = report::kBold;

  // The font is set on the control that the band hands back, so it must follow the add; the logo
  // needs no font and is added directly.
  auto add = [&](report::Control c, const report::Font& font) {
    header.add(std::move(c)).font = font;
  };
  header.add(report::image(std::string(kLogoControl), 0, 0, 1000, 700));
  add(report::valueString("GLO:EMPRESA", 1100, 0, 4700, 250, "@s100",
                          [] { return textOf(GLO::EMPRESA.view()); }),
      heading);
  add(report::fixedText(1100, 260, 4700, 200, "Sistema - Tarvello"), face);
  add(report::fixedText(5900, 0, 700, 200, "Fecha :"), face);
  add(report::valueString("GLO:FECHA", 6600, 0, 1275, 200, "@d6.",
                          [] { return report::Value(static_cast<double>(GLO::FECHA)); }),
      face);
  add(report::fixedText(5900, 210, 700, 200, "Hora :"), face);
  add(report::valueString("GLO:HORA", 6600, 210, 1275, 200, "@t4",
                          [] { return report::Value(static_cast<double>(GLO::HORA)); }),
      face);
  add(report::valueString("GLO:USUARIO", 5900, 420, 1975, 200, "@s30",
                          [] { return textOf(GLO::USUARIO.view()); }),
      face);
  add(report::valueString("LOC:TITULO", 0, 740, 7875, 260, "@s100", options.title, Align::Center),
      heading);
  if (options.period) {
    add(report::fixedText(0, 1020, 700, 200, "Período"), face);
    add(report::valueString("GLO:ANO", 700, 1020, 500, 200, "@s4",
                            [] { return textOf(GLO::ANO.view()); }),
        face);
    add(report::valueString("GLO:MES", 1200, 1020, 300, 200, "@s2",
                            [] { return textOf(GLO::MES.view()); }),
        face);
  }
  add(report::fixedText(2500, 1020, 3000, 200, "Ref - " + options.procedureKey), face);
  // The placeholder is plain text until ExportReportPages has the pages numbered, which it does
  // only under PageExport::Full.
  const std::string page = options.pageNumber == PageNumberStyle::Number
                               ? std::string("Pagina : ") + std::string(report::kPageToken)
                               : std::string("Pagina xxxxx de xxxxx");
  add(report::fixedText(5900, 1020, 1975, 200, page, Align::Right), face);
  // This only raises the height: a band of 0 becomes 1250, one already 1500 tall stays at 1500.
  header.height = std::max(header.height, kCommonHeaderHeight);
}

}  // namespace kerv::core
