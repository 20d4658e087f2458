/*
 * Prints invoice item sums per concept and nature, then one line of cash receipts and one of
 * credit notes, and last the net total. ProcessRow sets the order: printConcepts and printSum each
 * run a statement through the shared WDUM buffer and hand its values to printLine, which updates
 * LOC, prints the band and writes the text line. The bands read LOC through callbacks, so it must
 * be filled before printing. LOC.TOTAL runs through all three parts.
 */
#include "tools/rpt_cpto.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_header.h"
#include "core/report_output.h"
#include "core/report_procedure.h"
#include "core/sql_literals.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report_layout.h"
#include "tools/report_layout.h"

namespace kerv::tools {
namespace {

using report::Value;
using zunel::WDUM;

constexpr const char* kKey = "Kerv:RptCpto";
// The height of the "Linea" band only; the layout template and the "Total" band use 229.
constexpr int kLineHeight = 177;

core::ReportOptions options() {
  core::ReportOptions o;
  o.layoutTemplate = core::layoutTemplate(344, 1792, 7875, 8781, 229);
  o.progressTitle = "Reporte en  Proceso...";
  return o;
}

class RptCpto : public core::ReportProcedure {
 public:
  RptCpto(std::string_view firstConcept, std::string_view lastConcept, Date from, Date to)
      : ReportProcedure(kKey, options()),
        first_(clip(firstConcept)),
        last_(clip(lastConcept)),
        from_(from),
        to_(to) {
    declareLayout();
  }

 protected:
  ui::Level ProcessRow() override {
    // Clears the running total, so that a run starts from zero.
    LOC = {};
    progress().restart(conceptsExpected());
    // A false result, from a failed statement or a refused progress row, ends the run before the
    // receipts, the notes and the total.
    if (!printConcepts()) return ui::Level::Benign;
    // The concept range plays no part in this sum or the next: both take the company, the class
    // and the dates, whatever concepts were asked for.
    core::SqlStatement orders("SELECT SUM(CIG.VALOR) FROM CIG WHERE CIG.COMPANIA = ");
    orders.value(GLO::CIAUSR.clip()).sql(" AND CIG.CLASE = ").value(GLO::CLASE_NOM.clip());
    // Rows in state "A" or "R" are left out of the sum; the notes below use the same test. Both
    // date limits are inclusive.
    orders.sql(" AND CIG.ESTADO NOT IN(").value("A").sql(",").value("R").sql(")");
    orders.sql(" AND CIG.FECHA >= ");
    core::dateValue(orders, from_).sql(" AND CIG.FECHA <= ");
    core::dateValue(orders, to_);
    printSum(orders, "RC", "RECIBOS DE CAJA");
    core::SqlStatement notes("SELECT SUM(NDC.VALORT) FROM NDC WHERE NDC.CLASENOTA = ");
    notes.value("C").sql(" AND NDC.COMPANIA = ").value(GLO::CIAUSR.clip());
    notes.sql(" AND NDC.CLASE = ").value(GLO::CLASE_NOM.clip());
    notes.sql(" AND NDC.ESTADO NOT IN(").value("A").sql(",").value("R").sql(")");
    notes.sql(" AND NDC.FECHA >= ");
    core::dateValue(notes, from_).sql(" AND NDC.FECHA <= ");
    core::dateValue(notes, to_);
    printSum(notes, "NC", "NOTAS CREDITO");
    // The total is printed only when it is above zero. Debits of 500 with credits of 100 and
    // receipts of 300 print 100; with receipts of 400 the net is 0 and no total band appears.
    if (LOC.TOTAL > 0) engine().print("Total");
    return ui::Level::Benign;
  }

 private:
  // The invoices of the class and company in both ranges, joined to their items and concepts.
  core::SqlStatement itemConditions() const {
    // Starts at FROM so that the count and the sums can each put their own SELECT list before it
    // and cover the same rows. The joins are inner ones: an item whose concept has no IPF row in
    // the invoice's company is left out.
    core::SqlStatement q(
        " FROM FCTI,FCT,IPF WHERE FCT.CNSFCT = FCTI.CNSFCT AND FCT.COMPANIA = IPF.COMPANIA AND "
        "IPF.IMPUTACION = FCTI.IMPUTACION AND FCT.COMPANIA = ");
    q.value(GLO::CIAUSR.clip()).sql(" AND FCT.CLASE = ").value(GLO::CLASE_NOM.clip());
    q.sql(" AND FCT.F_FACTURA <= ");
    core::dateValue(q, to_).sql(" AND FCT.F_FACTURA >= ");
    core::dateValue(q, from_).sql(" AND FCTI.IMPUTACION <= ").value(last_);
    q.sql(" AND FCTI.IMPUTACION >= ").value(first_);
    return q;
  }

  std::int64_t conceptsExpected() {
    core::SqlStatement q("SELECT COUNT(DISTINCT FCTI.IMPUTACION)");
    q.sql(itemConditions());
    // Stays 0 when the count fails; the concepts are still queried and printed.
    std::int64_t expected = 0;
    if (core::execute(WDUM, q, core::driverMessage()) == 0) {
      while (WDUM.next() == 0) expected = static_cast<std::int64_t>(val(WDUM.C1.clip()));
    }
    return expected;
  }

  // One line per concept and nature; false when the statement failed and the run stops.
  bool printConcepts() {
    // The order of this list fixes the WDUM columns read below: C2 is the description, C3 the sum
    // and C4 the nature. C1, the concept, serves the grouping and order but is not printed, as the
    // code column shows "FA".
    core::SqlStatement q("SELECT FCTI.IMPUTACION,IPF.DESCRIPCION,SUM(FCTI.VR_TOTAL), FCTI.DB_CR");
    q.sql(itemConditions());
    q.sql(" GROUP BY FCTI.IMPUTACION,IPF.DESCRIPCION,FCTI.DB_CR");
    q.sql(" ORDER BY FCTI.IMPUTACION,IPF.DESCRIPCION,FCTI.DB_CR");
    if (core::execute(WDUM, q, core::codedStop()) != 0) return false;
    while (WDUM.next() == 0) {
      if (!printLine("FA", WDUM.C2.clip(), val(WDUM.C3.clip()), WDUM.C4.clip())) return false;
    }
    return true;
  }

  // A failed statement prints no line and the run goes on with the next part. The sum query has no
  // GROUP BY, so it returns a single row even when nothing matches, and a zero sum still gets its
  // line.
  void printSum(const core::SqlStatement& q, const char* code, const char* description) {
    if (core::execute(WDUM, q, core::codedMessage()) != 0) return;
    double sum = 0;
    while (WDUM.next() == 0) sum = val(WDUM.C1.clip());
    printLine(code, description, sum, "CR");
  }

  bool printLine(const std::string& code, const std::string& description, double value,
                 const std::string& nature) {
    LOC.CODIGO = code;
    LOC.DESCRIPCION = description;
    LOC.VALOR = value;
    LOC.TIPO = nature;
    // "DB" adds and any other nature subtracts: 500 as "DB" and then 120 as "CR" leave 380. The
    // value itself is printed with its sign unchanged.
    LOC.TOTAL += nature == "DB" ? value : -value;
    if (!progress().row(description)) return false;
    engine().print("Linea");
    // The text line carries the total as it stands after this line, while the page shows it only
    // once, at the end.
    WriteTextLine({core::amountField(LOC.VALOR), LOC.DESCRIPCION, LOC.TIPO, LOC.CODIGO,
                   core::amountField(LOC.TOTAL)});
    return true;
  }

  void declareLayout() {
    report::Report& r = layout();
    // The common header's period is switched off because declareRanges prints the dates the report
    // was asked for.
    declarePage(r, {.font = {.face = "MS Sans Serif", .points = 8},
                    .body = {344, 1792, 7875, 8781},
                    .header = {.procedureKey = kKey,
                               .title = [] { return Value(std::string("Conceptos")); },
                               .period = false}});
    declareRanges(r.pageHeader);
    addColumnHeadings(r, {{83, "Codigo"}, {1240, "Descripción"}, {5417, "Valor"}, {5938, "Tipo"}});

    report::Band& line = r.addDetail("Linea", kLineHeight);
    posting::addReportFields(
        line,
        {{"LOC:CODIGO", 94, 0, 1100, "@s16", [this] { return Value(LOC.CODIGO); }},
         {"LOC:DESCRIPCION", 1240, 0, 3250, "@s50", [this] { return Value(LOC.DESCRIPCION); }},
         {"LOC:VALOR", 4719, 0, 1200, "@n18.2", [this] { return Value(LOC.VALOR); },
          report::Align::Right},
         {"LOC:TIPO", 5969, 0, 300, "@s2", [this] { return Value(LOC.TIPO); }}});
    report::Band& total = r.addDetail("Total", 229);
    // Same x and width as LOC:VALOR in the line band, both right-aligned, so the total ends at
    // 5919 (4719 + 1200) under the amounts.
    posting::addReportFields(total, {{"LOC:TOTAL", 4719, 0, 1200, "@n18.2",
                                      [this] { return Value(LOC.TOTAL); }, report::Align::Right}});
  }

  // The two ranges under "Desde :" and "Hasta :", left of the reference line.
  void declareRanges(report::Band& header) {
    // The two value columns meet without a gap: the first runs from 750 to 1600 and the second
    // from 1600 to 2450, with the row labels in the 750 to their left.
    const int from = 750, to = 1600, width = 850, height = 110;
    header.add(report::fixedText(from, 890, width, height, "Desde :"));
    header.add(report::fixedText(to, 890, width, height, "Hasta :"));
    header.add(report::fixedText(0, 1020, 750, height, "Conceptos :"));
    header.add(report::valueString("IN:IPF_D", from, 1020, width, height, "@s15",
                                   [this] { return Value(first_); }));
    header.add(report::valueString("IN:IPF_H", to, 1020, width, height, "@s15",
                                   [this] { return Value(last_); }));
    header.add(report::fixedText(0, 1140, 750, height, "Fechas :"));
    header.add(report::valueString("IN:F_D", from, 1140, width, height, "@d6.",
                                   [this] { return Value(static_cast<double>(from_)); }));
    header.add(report::valueString("IN:F_H", to, 1140, width, height, "@d6.",
                                   [this] { return Value(static_cast<double>(to_)); }));
  }

  // Held for the whole run because they serve twice, as limits in the statements and as values in
  // the page header.
  std::string first_, last_;
  Date from_, to_;
  struct Locals {
    std::string CODIGO, DESCRIPCION, TIPO;
    double VALOR = 0, TOTAL = 0;
  } LOC;
};

}  // namespace
}  // namespace kerv::tools

void KERV_RPTCPTO(std::string_view firstConcept, std::string_view lastConcept, kerv::Date from,
                  kerv::Date to) {
  kerv::core::runProcedure<kerv::tools::RptCpto>(firstConcept, lastConcept, from, to);
}

// The report takes two texts and two dates: only its window starts it.
KERV_EXPORT(KERV_RPTCPTO, "Kerv:RptCpto", "Conceptos", 7, {})
