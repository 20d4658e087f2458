/*
 * Prints a deferred posting run as it happens. The report owns the run as a function and passes
 * itself to it as the listener; each observation or voucher line the run tells is copied into the
 * report's members and printed at once. The layout's fields are callbacks that read those members
 * at print time, so the members must be set before the band is printed. The outcome is kept to
 * decide on the closing message.
 */
#include "deferred_posting/deferred_report.h"

#include "core/report_header.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report_layout.h"

namespace kerv::deferred_posting {
namespace {

using posting::kReportRowHeight;
using posting::reportNumber;
using posting::reportText;
using report::Value;

core::ReportOptions optionsOf(const DeferredReportStyle& style) {
  core::ReportOptions o;
  o.layoutTemplate = style.layoutTemplate;
  o.progressTitle = style.progressTitle;
  // ProcessRow carries out the complete run, so it must be called once; a second call would start
  // the run over.
  o.runOnce = core::RunOnceRow::Once;
  return o;
}

// Each heading is 700 wide, which is also the step between the columns of the dimension row: 0,
// 700, 1400 and so on touch without overlapping.
void addHeadings(report::Band& band, int y, const posting::ReportHeadings& headings) {
  for (const auto& [x, text] : headings) {
    band.add(report::fixedText(x, y, 700, kReportRowHeight, text));
  }
}

}  // namespace

// The title and closing message are copied because they are read after construction, when the
// style may be gone. The layout's callbacks capture this object, so it must stay at its address.
DeferredPostingReport::DeferredPostingReport(const DeferredReportStyle& style, Run run)
    : ReportProcedure(style.key, optionsOf(style)),
      title_(style.title),
      closingMessage_(style.closingMessage),
      run_(std::move(run)) {
  declareLayout(style);
}

void DeferredPostingReport::declareLayout(const DeferredReportStyle& style) {
  report::Report& r = layout();
  r.font.face = "Garamond";
  r.font.points = 7;
  r.headerAt = report::Point{344, 300};
  r.body = style.body;
  core::addCommonPageHeader(r.pageHeader, {style.key, [this] { return Value(title_); }});
  // Three rows of headings follow the common header, at y, y plus one row and y plus two; the
  // header's height is therefore y plus three rows.
  const int y = core::kCommonHeaderHeight;
  addHeadings(r.pageHeader, y,
              {{0, "Factura"}, {1250, "Tercero"}, {5271, "Comprobante"}, {6292, "Documento"}});
  addHeadings(r.pageHeader, y + kReportRowHeight,
              {{0, "Observaciones"}, {900, "Cuenta"}, {1800, "Descripción"}, {4400, "Valor"}});
  addHeadings(r.pageHeader, y + 2 * kReportRowHeight,
              {{0, "Tercero"},
               {700, "Ccosto"},
               {1400, "Depto"},
               {2100, "Sucursal"},
               {2800, "Ubicación"},
               {3500, "Area"},
               {4200, "Seccion"},
               {4900, "Grupo"},
               {5600, "SubGrupo"},
               {6300, "Producto"},
               {7000, "Proyecto"}});
  r.pageHeader.height = y + 3 * kReportRowHeight;

  // The group follows the charge's key, not its invoice number, so two charges with the same
  // invoice still get separate headings. Voucher type and document come from the current line, and
  // are blank when the charge has none yet.
  report::Break& charge =
      r.addBreak("DFR:CNSDFR", [this] { return reportText(charge_.CNSDFR.view()); });
  charge.header.height = 180;
  posting::addReportFields(
      charge.header, {{"DFR:N_FACTURA", 115, 0, 1100, "@s16",
                       [this] { return reportText(charge_.N_FACTURA.view()); }},
                      {"LOC:TERCERO", 1250, 0, 4000, "@s80", [this] { return Value(thirdParty_); }},
                      {"MCH:COMPROBANTE", 5271, 0, 1000, "@s10",
                       [this] { return reportText(line_.COMPROBANTE.view()); }},
                      {"MCH:DOCUMENTO", 6292, 0, 1000, "@s10",
                       [this] { return reportText(line_.DOCUMENTO.view()); }}});

  report::Band& observation = r.addDetail("Observacion", kReportRowHeight);
  posting::addReportFields(observation,
                           {{"LOC:OBS", 115, 0, 6000, "@s80", [this] { return Value(obs_); }}});

  // Two rows high: the account, its name, the value and the type stand on the first, the
  // dimensions on the second, at offset row.
  report::Band& line = r.addDetail("Linea", 2 * kReportRowHeight);
  const int row = kReportRowHeight;
  posting::addReportFields(
      line,
      {{"MCH:CUENTA", 135, 0, 800, "@s10", [this] { return reportText(line_.CUENTA.view()); }},
       {"CUE:NOMCUENTA", 958, 0, 2300, "@s60", [this] { return Value(accountName_); }},
       {"MCH:VALOR", 3260, 0, 1400, "@n21.2", [this] { return reportNumber(line_.VALOR); },
        report::Align::Right},
       {"MCH:TIPO", 4719, 0, 300, "@s2", [this] { return reportText(line_.TIPO.view()); }},
       {"MCH:IDTERCERO", 83, row, 800, "@s12",
        [this] { return reportText(line_.IDTERCERO.view()); }},
       {"MCH:CCOSTO", 906, row, 690, "@s10", [this] { return reportText(line_.CCOSTO.view()); }},
       {"MCH:DPTO", 1604, row, 670, "@s10", [this] { return reportText(line_.DPTO.view()); }},
       {"MCH:SUCURSAL", 2281, row, 690, "@s10",
        [this] { return reportText(line_.SUCURSAL.view()); }},
       {"MCH:UBICACION", 2979, row, 710, "@s10",
        [this] { return reportText(line_.UBICACION.view()); }},
       {"MCH:AREA", 3698, row, 690, "@s10", [this] { return reportText(line_.AREA.view()); }},
       {"MCH:SECCION", 4396, row, 690, "@s10", [this] { return reportText(line_.SECCION.view()); }},
       {"MCH:GRUPO", 5094, row, 690, "@s10", [this] { return reportText(line_.GRUPO.view()); }},
       {"MCH:SUBGRUPO", 5792, row, 690, "@s10",
        [this] { return reportText(line_.SUBGRUPO.view()); }},
       {"MCH:PRODUCTO", 6490, row, 680, "@s10",
        [this] { return reportText(line_.PRODUCTO.view()); }},
       {"MCH:PROYECTO", 7177, row, 690, "@s10",
        [this] { return reportText(line_.PROYECTO.view()); }}});
}

// The listener methods below are called from within this call, so the lines are already printed
// when the outcome is stored.
ui::Level DeferredPostingReport::ProcessRow() {
  outcome_ = run_(*this);
  return ui::Level::Benign;
}

// The order is that of the text output, with the observation first, and differs from the printed
// columns; a field moved in the layout does not move here.
std::vector<std::string> DeferredPostingReport::TextLineFields() {
  const zunel::MCH_Record& l = line_;
  return {clip(obs_),         l.CUENTA.clip(),   accountName_,       core::amountField(l.VALOR),
          l.TIPO.clip(),      l.SUCURSAL.clip(), l.UBICACION.clip(), l.CCOSTO.clip(),
          l.IDTERCERO.clip(), l.DPTO.clip(),     l.PROYECTO.clip(),  l.PRODUCTO.clip(),
          l.SUBGRUPO.clip(),  l.GRUPO.clip(),    l.SECCION.clip(),   l.AREA.clip()};
}

// Nothing is printed when the style has no message or when the run counted an inconsistency. The
// charge is blanked first so that the group key changes and the message does not fall under the
// last charge's invoice.
void DeferredPostingReport::PrintClosingMessage() {
  if (closingMessage_.empty() || outcome_.inconsistencies != 0) return;
  charge_ = zunel::DFR_Record{};
  obs_ = closingMessage_;
  engine().print("Observacion");
}

// Must run before the other members are set. On a new charge it blanks the line, so that a charge
// told only by an observation does not show the voucher of the one before, and reads the third
// party; for the same charge neither is done. The comparison needs the old key, so the copy comes
// last.
void DeferredPostingReport::heading(const zunel::DFR_Record& charge) {
  if (!textEqual(charge.CNSDFR.view(), charge_.CNSDFR.view())) {
    line_ = zunel::MCH_Record{};
    thirdParty_ = ChargeThirdParty(charge, "  ");
  }
  charge_ = charge;
}

void DeferredPostingReport::observation(const zunel::DFR_Record& charge, std::string_view text) {
  heading(charge);
  obs_ = std::string(text);
  engine().print("Observacion");
}

void DeferredPostingReport::lineShown(const zunel::DFR_Record& charge, std::string_view thirdParty,
                                      const zunel::MCH_Record& line) {
  heading(charge);
  // Set after heading, which may have blanked the line and filled in its own third party.
  thirdParty_ = std::string(thirdParty);
  line_ = line;
  // Taken now from the shared CUE buffer, which the caller loaded for this line and will load
  // again for the next.
  accountName_ = zunel::CUE.NOMCUENTA.clip();
  engine().print("Linea");
}

}  // namespace kerv::deferred_posting
