/*
 * Prints deferred charges with their items as a grouped report. viewRows first collects just the
 * keys the caller's filter selects; printRow then reads the full records by key into the members
 * and prints one band. The layout, declared once in the constructor, holds lambdas that read those
 * members at print time, so they must be filled before each print. The caller sets GLO::FILTRADO
 * and GLO::ORDEN beforehand.
 */
#include "deferred_posting/rpt_dfr_est.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_header.h"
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

// The height of one text line, shared by the captions and the item band; the DETAIL part of the
// template carries the same 188.
constexpr int kRowHeight = 188;

core::ReportOptions options() {
  core::ReportOptions o;
  // The REPORT area given here is the same rectangle declareLayout sets as the body
  // (271,1344,7927,8531); the two must agree.
  o.layoutTemplate =
      "#REPORT,AT(271,1344,7927,8531),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(21,10,7896,188)";
  o.progressTitle = "Generando Reporte ......";
  o.cancelText = "Cancel";
  o.pageExport = core::PageExport::MetaFileOnly;
  o.runOnce = core::RunOnceRow::Once;
  return o;
}

// One row of the view: a charge and one of its items (none: a charge without items).
struct ViewRow {
  std::string charge, period;
  int item = 0;
  bool hasItem = false;
};

class RptDFRest : public core::ReportProcedure {
 public:
  RptDFRest() : ReportProcedure("Kerv:RptDFRest", options()) { declareLayout(); }

 protected:
  ui::Level ProcessRow() override {
    // The rows are collected before printing so that the progress total is known from the start.
    const std::vector<ViewRow> rows = viewRows();
    progress().restart(static_cast<std::int64_t>(rows.size()));
    for (const ViewRow& row : rows) {
      if (!progress().row(row.charge)) break;
      printRow(row);
    }
    return ui::Level::Benign;
  }

 private:
  // The view: DFR joined to its items, filtered and ordered as the caller says, limited to the
  // user's company.
  std::vector<ViewRow> viewRows() {
    const std::string filter = clip(GLO::FILTRADO.view());
    const std::string order = clip(GLO::ORDEN.view());
    // The left join keeps a charge that has no items as one row with null item columns. A
    // comparison on a DFRI column in the caller's filter drops such a row, since null satisfies no
    // comparison.
    core::SqlStatement q(
        "SELECT DFR.CNSDFR, DFRI.CNSDFRP, DFRI.N_CUOTA FROM DFR LEFT JOIN DFRI ON DFRI.CNSDFR = "
        "DFR.CNSDFR WHERE DFR.COMPANIA = ");
    q.value(GLO::CIAUSR);
    // The parentheses keep an OR inside the caller's filter from reaching past the company
    // condition: AND binds tighter, so without them the second half of "a OR b" would admit other
    // companies.
    if (!filter.empty()) q.sql(" AND (" + data::viewExpressionToSql(filter) + ")");
    q.sql(" ORDER BY ");
    if (!order.empty()) q.sql(data::viewExpressionToSql(order) + ", ");
    // The keys close the order so that ties in the caller's order are settled: two charges with
    // the same invoice number do not have their items mixed when the order is by invoice number
    // alone.
    q.sql("DFR.CNSDFR, DFRI.CNSDFRP, DFRI.N_CUOTA");
    std::vector<ViewRow> rows;
    if (core::execute(zunel::WQBS, q, core::filterStop()) != 0) return rows;
    while (zunel::WQBS.next() == 0) {
      // A blank item number marks the row of a charge without items. Its item stays 0, so hasItem
      // is what tells the two cases apart, not the number.
      ViewRow r{zunel::WQBS.C1.clip(), zunel::WQBS.C2.clip(), 0, !zunel::WQBS.C3.blank()};
      if (r.hasItem) r.item = static_cast<int>(val(zunel::WQBS.C3.view()));
      rows.push_back(std::move(r));
    }
    return rows;
  }

  void printRow(const ViewRow& row) {
    // The charge is read when the key changes: twelve consecutive items of one charge cost one
    // read of DFR. After a failed read charge_ is blank, so the next row tries again.
    if (row.charge != charge_.CNSDFR.clip()) {
      zunel::DFR.clear();
      zunel::DFR.CNSDFR = row.charge;
      if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) != 0) zunel::DFR.clear();
      charge_ = zunel::DFR.record();
    }
    // The item members are reset first, so that a row without an item, or one whose read fails,
    // does not show the values of the row before it.
    item_ = zunel::DFRI_Record{};
    description_.clear();
    hasItem_ = row.hasItem;
    if (row.hasItem) {
      zunel::DFRI.clear();
      zunel::DFRI.CNSDFR = row.charge;
      zunel::DFRI.CNSDFRP = row.period;
      zunel::DFRI.N_CUOTA = static_cast<std::int16_t>(row.item);
      if (zunel::DFRI.get(zunel::DFRI.DFRILLAVE) == 0) item_ = zunel::DFRI.record();
      // The description belongs to the company and the item's concept together; when no such
      // concept exists it stays empty and the item still prints.
      zunel::CPD.clear();
      zunel::CPD.COMPANIA = GLO::CIAUSR;
      zunel::CPD.CONCEPTO = item_.CPTODFR;
      if (zunel::CPD.get(zunel::CPD.CPDLLAVE) == 0) description_ = zunel::CPD.DESCRIPCION.clip();
    }
    // A charge without items prints this band too, with its number and date fields blank, so that
    // the charge itself still reaches the report.
    engine().print("Cuota");
  }

  // An item field, blank on the line of a charge without items.
  Value itemNumber(double value) const { return hasItem_ ? reportNumber(value) : Value(""); }

  void declareLayout() {
    report::Report& r = layout();
    r.font.face = "Arial";
    r.font.points = 8;
    r.headerAt = report::Point{281, 125};
    r.body = report::Rect{271, 1344, 7927, 8531};
    core::addCommonPageHeader(r.pageHeader, {key(), [] { return Value("DIFERIDOS"); }});
    // The header's lines hang from this base: company at y - 200, charge captions at y, item
    // captions at y + 248. The last line ends at y + 436, and the height set below, y + 476,
    // leaves 40 under it.
    const int y = core::kCommonHeaderHeight - 250;
    r.pageHeader.add(report::fixedText(42, y - 200, 560, kRowHeight, "Compañia :"));
    r.pageHeader.add(report::valueString("GLO:CIAUSR", 604, y - 200, 300, kRowHeight, "@s2",
                                         [] { return Value(GLO::CIAUSR.clip()); }));
    for (const auto& [x, text] : std::vector<std::pair<int, const char*>>{{42, "TERCERO"},
                                                                          {1094, "Nro FACTURA"},
                                                                          {2271, "FACTURA"},
                                                                          {3063, "VENCIMIENTO"},
                                                                          {5063, "TOTAL"},
                                                                          {5969, "ACUMULADO"},
                                                                          {7094, "SALDO"}}) {
      r.pageHeader.add(report::fixedText(x, y, 1000, kRowHeight, text));
    }
    for (const auto& [x, text] : std::vector<std::pair<int, const char*>>{{313, "N CUOTA"},
                                                                          {969, "CONCEPTO"},
                                                                          {1781, "FECHA RECAUDO"},
                                                                          {2875, "VALOR TOTAL"},
                                                                          {4031, "SALDO"}}) {
      r.pageHeader.add(report::fixedText(x, y + kRowHeight + 60, 1000, kRowHeight, text));
    }
    r.pageHeader.height = y + 2 * kRowHeight + 100;

    const auto right = report::Align::Right;
    // The group follows the invoice number and not the charge key, so neighbouring charges with
    // the same number share one group. An order that does not start with the invoice number can
    // split a number over several groups.
    report::Break& group =
        r.addBreak("DFR:N_FACTURA", [this] { return reportText(charge_.N_FACTURA.view()); });
    group.header.height = 417;
    // The balance is worked out when the band prints and starts from V_DIFERIDO, not from the
    // VR_TOTAL shown beside it: 1200 deferred with 300 accumulated gives 900.
    posting::addReportFields(
        group.header,
        {{"DFR:IDTERCERO", 115, 115, 1042, "@s20",
          [this] { return reportText(charge_.IDTERCERO.view()); }},
         {"DFR:N_FACTURA", 1198, 115, 1000, "@s16",
          [this] { return reportText(charge_.N_FACTURA.view()); }},
         {"DFR:F_INICIAL", 2281, 115, 800, "@d6.",
          [this] { return reportNumber(charge_.F_INICIAL); }},
         {"DFR:F_FINAL", 3208, 115, 800, "@d6.", [this] { return reportNumber(charge_.F_FINAL); }},
         {"DFR:ESTADO", 4156, 104, 200, "@s1",
          [this] { return reportText(charge_.ESTADO.view()); }},
         {"DFR:VR_TOTAL", 4927, 115, 950, "@n17.2",
          [this] { return reportNumber(charge_.VR_TOTAL); }, right},
         {"DFR:ACUM_DIFER", 5906, 115, 950, "@n17.2",
          [this] { return reportNumber(charge_.ACUM_DIFER); }, right},
         {"LOC:FCTSALDO", 6958, 125, 900, "@n15.2",
          [this] { return reportNumber(charge_.V_DIFERIDO - charge_.ACUM_DIFER); }, right}});
    group.footer.height = 177;

    report::Band& line = r.addDetail("Cuota", kRowHeight);
    // Numbers and dates go through itemNumber because an empty record would print them as zeros;
    // the text fields need no such test, being blank already in a reset record.
    posting::addReportFields(
        line,
        {{"DFRI:N_CUOTA", 365, 21, 240, "@n3", [this] { return itemNumber(item_.N_CUOTA); }, right},
         {"DFRI:CPTODFR", 646, 21, 1100, "@s16",
          [this] { return reportText(item_.CPTODFR.view()); }},
         {"DFRI:F_CONTAB", 1823, 21, 800, "@d6.", [this] { return itemNumber(item_.F_CONTAB); }},
         {"DFRI:VR_TOTAL", 2719, 21, 1000, "@n17.2", [this] { return itemNumber(item_.VR_TOTAL); },
          right},
         {"LOC:SALDOPPC", 3802, 21, 900, "@n15.2", [this] { return itemNumber(0); }, right},
         {"CPD:DESCRIPCION", 4958, 21, 2000, "@s30", [this] { return Value(description_); }}});
  }

  // The row being printed, shared by printRow, which fills it, and the layout's lambdas, which
  // read it. charge_ also serves as the one-record cache that printRow compares with the next key.
  zunel::DFR_Record charge_;
  zunel::DFRI_Record item_;
  std::string description_;
  bool hasItem_ = false;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_RPTDFREST() { kerv::core::runProcedure<kerv::deferred_posting::RptDFRest>(); }

KERV_EXPORT(KERV_RPTDFREST, "Kerv:RptDFRest", "DIFERIDOS", 5, [] { KERV_RPTDFREST(); })
