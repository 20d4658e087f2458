/*
 * Prints the ledger movements of the voucher of each selected charge and writes one text line per
 * charge. ProcessRow takes the keys from viewCharges, reads each charge and passes it to
 * PrintChargeMovements, which fills the members and prints the bands; TextFields then reads the
 * same members, so it has to come second. The selection arrives in globals set before the run:
 * GLO::FILTRADO and GLO::ORDEN for the charges, GLO::PORDCTO, GLO::NRODOCTO and GLO::HASTA for the
 * document range.
 */
#include "deferred_posting/rpt_dfr_mcp.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_output.h"
#include "core/report_procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/view_expression.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report_layout.h"

namespace kerv::deferred_posting {
namespace {

using posting::reportNumber;
using posting::reportText;
using report::Value;

core::ReportOptions options() {
  core::ReportOptions o;
  // The REPORT area is the rectangle declareLayout sets as the body (344,1438,7875,9125), and 229
  // is the height of its movement band; these are to be changed together.
  o.layoutTemplate =
      "#REPORT,AT(344,1438,7875,9125),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,229)";
  o.progressTitle = "Generando Reporte ...";
  o.cancelText = "Cancel";
  o.pageExport = core::PageExport::MetaFileOnly;
  o.runOnce = core::RunOnceRow::Once;
  return o;
}

// A bound of the document range: its number as six digits ("5" gives "000005").
std::string sixDigits(std::string_view bound) {
  // Documents are compared as text, where "5" sorts after "12" but "000005" sorts before "000012".
  // The width is a minimum: a number of seven digits keeps all seven. The buffer holds the longest
  // 64-bit number with its sign.
  char text[32];
  std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(val(clip(bound))));
  return text;
}

// A caption in bold Garamond.
void bold(report::Control& control, int points) {
  // A font set on the control takes the place of the report's 9 point default for that caption
  // alone.
  report::Font font;
  font.face = "Garamond";
  font.points = points;
  font.style = report::kBold;
  control.font = font;
}

class RptDfrMCP : public core::ReportProcedure {
 public:
  RptDfrMCP() : ReportProcedure("Kerv:RptDfrMCP", options()) { declareLayout(); }

 protected:
  ui::Level ProcessRow() override {
    const std::vector<std::string> charges = viewCharges();
    progress().restart(static_cast<std::int64_t>(charges.size()));
    for (const std::string& key : charges) {
      // A false answer ends the run here; the charges printed so far stay in the report.
      if (!progress().row("")) break;
      zunel::DFR.clear();
      zunel::DFR.CNSDFR = key;
      // A charge that cannot be read is passed over whole, with neither bands nor a text line.
      if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) != 0) continue;
      PrintChargeMovements(zunel::DFR.record());
      // One line is written per charge, not per movement: it carries the last movement that was
      // printed.
      WriteTextLine(TextFields());
    }
    return ui::Level::Benign;
  }

 private:
  std::vector<std::string> viewCharges() {
    const std::string filter = clip(GLO::FILTRADO.view());
    const std::string order = clip(GLO::ORDEN.view());
    core::SqlStatement q("SELECT DFR.CNSDFR FROM DFR WHERE DFR.COMPANIA = ");
    q.value(GLO::CIAUSR);
    // The parentheses hold the caller's filter together, so that an OR in it cannot widen the
    // selection beyond the company.
    if (!filter.empty()) q.sql(" AND (" + data::viewExpressionToSql(filter) + ")");
    q.sql(" ORDER BY ");
    if (!order.empty()) q.sql(data::viewExpressionToSql(order) + ", ");
    // The key comes last to give charges that tie in the caller's order a fixed sequence.
    q.sql("DFR.CNSDFR");
    std::vector<std::string> keys;
    if (core::execute(zunel::WQBS, q, core::filterStop()) != 0) return keys;
    while (zunel::WQBS.next() == 0) keys.push_back(zunel::WQBS.C1.clip());
    return keys;
  }

  void PrintChargeMovements(const zunel::DFR_Record& selected) {
    // selected_ stays the charge of the view while charge_ is read again for each movement. The
    // group break reads selected_, so the group does not change in the middle of a charge's
    // movements.
    selected_ = selected;
    // A charge that prints no movement leaves no other charge's movement in its text line.
    charge_ = selected;
    thirdParty_.clear();
    movement_ = zunel::MCH_Record{};
    accountName_.clear();
    // A movement belongs to the charge when company, invoice number, source table and voucher key
    // all match. The voucher key keeps out movements of other vouchers that carry the same invoice
    // number, such as those of its instalments.
    core::SqlStatement q("SELECT * FROM MCH  WHERE MCH.COMPANIA = ");
    q.value(GLO::CIAUSR).sql(" AND ").sql("MCH.REFERENCIA1 = ").value(selected.N_FACTURA);
    q.sql(" AND ").sql("MCH.TABLA = ").value("DFR");
    q.sql(" AND ").sql("MCH.MCPCNS = ").value(selected.MCPCNS);
    // The range narrows the movements, not the charges: with bounds 5 and 12, a charge whose
    // document is 000020 prints no band but still gets its text line.
    if (clip(GLO::PORDCTO.view()) == "1") {
      q.sql(" AND ").sql("MCH.DOCUMENTO >= ").value(sixDigits(GLO::NRODOCTO.view()));
      q.sql(" AND ").sql("MCH.DOCUMENTO <= ").value(sixDigits(GLO::HASTA.view()));
    }
    q.sql(" ORDER BY MCH.NROASIENTO");
    // After a refused statement the members hold the selected charge and an empty movement, and
    // the text line is written from those.
    if (core::execute(zunel::MCH, q, core::codedStop()) != 0) return;
    // The movements are read to the end before the loop starts its lookups in the charge, third
    // party and account tables.
    std::vector<zunel::MCH_Record> movements;
    while (zunel::MCH.next() == 0) movements.push_back(zunel::MCH.record());
    int printed = 0;
    for (const zunel::MCH_Record& m : movements) {
      // Stopping here leaves the members at the last movement printed, which the charge's text
      // line then shows.
      if (!progress().cycle()) return;
      zunel::DFR.clear();
      zunel::DFR.CNSDFR = m.CNSTABLA;
      // A movement whose charge, third party or account is not found still prints; the clear
      // leaves the fields taken from that table blank instead of those of an earlier record.
      if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) != 0) zunel::DFR.clear();
      charge_ = zunel::DFR.record();
      zunel::PRO.clear();
      zunel::PRO.IDTERCERO = charge_.IDTERCERO;
      if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
      thirdParty_ = zunel::PRO.IDTERCERO.clip() + "  " + zunel::PRO.RAZONSOCIAL.clip();
      movement_ = m;
      zunel::CUE.clear();
      zunel::CUE.COMPANIA = GLO::CIAUSR;
      zunel::CUE.CUENTA = m.CUENTA;
      if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) zunel::CUE.clear();
      accountName_ = zunel::CUE.NOMCUENTA.clip();
      // The charge and title bands wait for the first movement, so a charge without movements
      // prints neither. They come after the lookups because the charge band reads charge_ and
      // thirdParty_.
      if (printed++ == 0) {
        engine().print("Diferido");
        engine().print("Titulos");
      }
      engine().print("Movimiento");
    }
  }

  // The captions are written into each line as fields of their own, between the charge's data and
  // the movement's, so the position of a value depends on them: the year is the ninth field.
  std::vector<std::string> TextFields() const {
    const zunel::MCH_Record& m = movement_;
    return {charge_.N_FACTURA.clip(),
            core::dateField(charge_.F_INICIAL),
            thirdParty_,
            "Período",
            "Comprobante",
            "Documento",
            "Cuenta",
            "Valor",
            m.ANO.clip(),
            m.MES.clip(),
            m.COMPROBANTE.clip(),
            m.DOCUMENTO.clip(),
            accountName_,
            core::amountField(m.VALOR),
            m.TIPO.clip(),
            m.CUENTA.clip()};
  }

  // The names given to addDetail are the ones PrintChargeMovements passes to print, so a band has
  // to be renamed in both places.
  void declareLayout() {
    report::Report& r = layout();
    r.font.face = "Garamond";
    r.font.points = 9;
    r.headerAt = report::Point{344, 250};
    r.body = report::Rect{344, 1438, 7875, 9125};
    report::Band& h = r.pageHeader;
    h.add(report::valueString("GLO:EMPRESA", 0, 0, 4000, 200, "@s40",
                              [] { return Value(GLO::EMPRESA.clip()); }));
    h.add(report::fixedText(6000, 0, 1875, 200, "Pagina " + std::string(report::kPageToken),
                            report::Align::Right));
    h.add(report::fixedText(0, 210, 2000, 200, "Sistema - Tarvello"));
    bold(h.add(report::fixedText(0, 420, 7875, 260, "Informe Contabilizacion de Diferidos",
                                 report::Align::Center)),
         12);
    h.add(report::fixedText(5900, 210, 700, 200, "Fecha :"));
    h.add(report::valueString("GLO:FECHA", 6600, 210, 1275, 200, "@d6.",
                              [] { return Value(static_cast<double>(GLO::FECHA)); }));
    h.add(report::fixedText(5900, 420, 700, 200, "Hora :"));
    h.add(report::valueString("GLO:HORA", 6600, 420, 1275, 200, "@t4.",
                              [] { return Value(static_cast<double>(GLO::HORA)); }));
    h.add(report::fixedText(0, 700, 2000, 200, "Zarpu:RptDFRMCP"));
    h.add(report::valueString("GLO:USUARIO", 2100, 700, 1200, 200, "@s12",
                              [] { return Value(GLO::USUARIO.clip()); }));
    h.add(report::image(std::string(core::kLogoControl), 3500, 650, 1000, 300));
    // The captions stand at the same x positions (0, 1500, 2600) as the fields of the charge band
    // below. They end at 950 + 190 = 1140, just inside the header's height of 1146.
    for (const auto& [x, text] : std::vector<std::pair<int, const char*>>{
             {0, "Factura"}, {1500, "Fecha"}, {2600, "Tercero"}}) {
      bold(h.add(report::fixedText(x, 950, 1000, 190, text)), 10);
    }
    h.height = 1146;

    report::Break& group =
        r.addBreak("DFR:N_FACTURA", [this] { return reportText(selected_.N_FACTURA.view()); });
    // The group's header and footer hold no fields; their heights are just spacing between invoice
    // numbers.
    group.header.height = 104;
    group.footer.height = 63;
    report::Band& charge = r.addDetail("Diferido", 448);
    posting::addReportFields(
        charge, {{"DFR:N_FACTURA", 0, 100, 1400, "@s16",
                  [this] { return reportText(charge_.N_FACTURA.view()); }},
                 {"DFR:F_INICIAL", 1500, 100, 1000, "@d6.",
                  [this] { return reportNumber(charge_.F_INICIAL); }},
                 {"LOC:TERCERO", 2600, 100, 5200, "@s100", [this] { return Value(thirdParty_); }}});
    report::Band& titles = r.addDetail("Titulos", 177);
    // The first four titles start where their movement columns start. The amount's title starts at
    // 6000 over a right-aligned column running from 5900 to 7400, and the account name at 3600 and
    // the type at 7500 have no title.
    for (const auto& [x, text] : std::vector<std::pair<int, const char*>>{{0, "Período"},
                                                                          {700, "Comprobante"},
                                                                          {1600, "Documento"},
                                                                          {2500, "Cuenta"},
                                                                          {6000, "Valor"}}) {
      bold(titles.add(report::fixedText(x, 0, 900, 177, text)), 10);
    }
    report::Band& movement = r.addDetail("Movimiento", 229);
    posting::addReportFields(
        movement,
        {{"MCH:ANO", 0, 0, 400, "@s4", [this] { return reportText(movement_.ANO.view()); }},
         {"MCH:MES", 420, 0, 250, "@s2", [this] { return reportText(movement_.MES.view()); }},
         {"MCH:COMPROBANTE", 700, 0, 850, "@s10",
          [this] { return reportText(movement_.COMPROBANTE.view()); }},
         {"MCH:DOCUMENTO", 1600, 0, 850, "@s10",
          [this] { return reportText(movement_.DOCUMENTO.view()); }},
         {"MCH:CUENTA", 2500, 0, 1100, "@s16",
          [this] { return reportText(movement_.CUENTA.view()); }},
         {"CUE:NOMCUENTA", 3600, 0, 2300, "@s60", [this] { return Value(accountName_); }},
         {"MCH:VALOR", 5900, 0, 1500, "@n21.2", [this] { return reportNumber(movement_.VALOR); },
          report::Align::Right},
         {"MCH:TIPO", 7500, 0, 300, "@s2", [this] { return reportText(movement_.TIPO.view()); }}});
  }

  // State shared by PrintChargeMovements, the layout's lambdas and TextFields. It is reset for
  // each selected charge and then overwritten movement by movement, so it has to be complete
  // before a band is printed.
  zunel::DFR_Record selected_, charge_;
  zunel::MCH_Record movement_;
  std::string thirdParty_, accountName_;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_RPTDFRMCP() { kerv::core::runProcedure<kerv::deferred_posting::RptDfrMCP>(); }

KERV_EXPORT(KERV_RPTDFRMCP, "Kerv:RptDfrMCP", "Informe Contabilizacion de Diferidos", 5,
            [] { KERV_RPTDFRMCP(); })
