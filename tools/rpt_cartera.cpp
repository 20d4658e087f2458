/*
 * Prints a statement of account for each third party in a range: the opening balance, the
 * documents that move it and the resulting balance. The constructor picks the title and declares
 * the bands, whose field callbacks read LOC, so LOC must be filled before each print call.
 * ProcessRow has BuildStatement gather the data first; PrintStatement then walks the result while
 * printLine keeps the running balance. The progress is started twice, once for loading and once
 * for printing, and a refusal from it prevents further printing.
 */
#include "tools/rpt_cartera.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_header.h"
#include "core/report_output.h"
#include "core/report_procedure.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report_layout.h"
#include "tools/report_layout.h"
#include "tools/statement_of_account.h"

namespace kerv::tools {
namespace {

using report::Value;

constexpr const char* kKey = "Kerv:RptCartera";

core::ReportOptions options() {
  core::ReportOptions o;
  o.layoutTemplate = core::layoutTemplate(344, 1573, 7875, 9000, 177);
  o.progressTitle = "Reporte en  Proceso...";
  return o;
}

// The progress over the documents the loaders read: the company's invoices and orders.
double documentCount() {
  // Adds one count per table, so 120 invoices and 30 orders give 150. A count that fails adds
  // nothing, and the report still runs with a smaller total for its progress.
  double n = 0;
  for (const char* table : {"FCT", "CIG"}) {
    core::SqlStatement q(std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + table +
                         ".COMPANIA = ");
    q.value(GLO::CIAUSR.clip());
    if (core::send(zunel::WDUM, q) == 0 && zunel::WDUM.next() == 0) n += val(zunel::WDUM.C1.clip());
  }
  return n;
}

class RptCartera : public core::ReportProcedure {
 public:
  RptCartera(std::string_view first, std::string_view last, Date from, Date to)
      : ReportProcedure(kKey, options()), range_{clip(first), clip(last), from, to} {
    // Any class other than "C", a blank one included, gets the accounts payable title.
    LOC.TITULO = GLO::CLASE_NOM.clip() == "C" ? "Listado de Cuentas por Cobrar"
                                              : "Listado de Cuentas por Pagar";
    declareLayout();
  }

 protected:
  ui::Level ProcessRow() override {
    progress().restart(static_cast<std::int64_t>(documentCount()));
    bool going = true;
    // Once a progress call returns false, going stays false and the short circuit makes no more
    // calls. The callback returns nothing to BuildStatement, so the refusal takes effect
    // afterwards, by skipping the print.
    const std::vector<ThirdPartyStatement> statements =
        BuildStatement(range_, [&](std::string_view id) { going = going && progress().row(id); });
    if (going) PrintStatement(statements);
    return ui::Level::Benign;
  }

 private:
  void PrintStatement(const std::vector<ThirdPartyStatement>& statements) {
    progress().restart(static_cast<std::int64_t>(statements.size()));
    for (const ThirdPartyStatement& s : statements) {
      if (!progress().row(s.IDTERCERO)) return;
      LOC.TERCERO = s.IDTERCERO + "  " + s.RAZONSOCIAL;
      LOC.SAL_ANT = s.SAL_ANT;
      // The current balance starts from the opening one and moves with each line: opening 100,
      // invoice 50, order 30 and note 20 give 150, 120 and finally 100. A third party without
      // documents still prints its heading and a total equal to the opening balance.
      LOC.SAL_ACT = s.SAL_ANT;
      clearLine();
      engine().print("Tercero");
      // Invoices raise the balance as "DB"; orders and notes lower it as "CR". The nature and the
      // sign are separate arguments and must be kept in step.
      for (const StatementLine& l : s.invoices) printLine(l, "DB", +1);
      clearLine();
      for (const StatementLine& l : s.orders) printLine(l, "CR", -1);
      clearLine();
      for (const StatementLine& l : s.notes) printLine(l, "CR", -1);
      engine().print("Total");
    }
  }

  // Resets only the fields of a document line; the third party and both balances must survive it,
  // as the lines and the total that follow still use them.
  void clearLine() {
    LOC.TIPO.clear();
    LOC.DOCTO.clear();
    LOC.NTZ.clear();
    LOC.VALOR = 0;
    LOC.FECHA = 0;
  }

  void printLine(const StatementLine& l, const char* nature, int sign) {
    LOC.TIPO = l.TIPO;
    LOC.DOCTO = format(val(l.number), "@N08");
    LOC.VALOR = l.VALOR;
    LOC.NTZ = nature;
    LOC.FECHA = l.FECHA;
    // The balance moves before the text line is written, so each text line carries the balance
    // after its own document. On the page it appears only in the "Total" band.
    LOC.SAL_ACT += sign * l.VALOR;
    engine().print("Linea");
    WriteTextLine({core::amountField(LOC.SAL_ANT), LOC.TERCERO, LOC.TIPO, LOC.DOCTO,
                   core::dateField(LOC.FECHA), core::amountField(LOC.VALOR), LOC.NTZ,
                   core::amountField(LOC.SAL_ACT)});
  }

  void declareLayout() {
    report::Report& r = layout();
    // The common header's period is switched off; the "Del" and "Al" dates added below show the
    // report's own range.
    declarePage(r, {.font = {.face = "MS Sans Serif", .points = 8},
                    .body = {344, 1573, 7875, 9000},
                    .header = {.procedureKey = kKey,
                               .title = [this] { return Value(LOC.TITULO); },
                               .pageNumber = core::PageNumberStyle::Placeholder,
                               .period = false}});
    report::Band& h = r.pageHeader;
    h.add(report::fixedText(0, 1020, 300, 110, "Del"));
    h.add(report::valueString("IN:F_D", 300, 1020, 800, 110, "@d6.",
                              [this] { return Value(static_cast<double>(range_.from)); }));
    h.add(report::fixedText(1150, 1020, 300, 110, "Al"));
    h.add(report::valueString("IN:F_H", 1450, 1020, 800, 110, "@d6.",
                              [this] { return Value(static_cast<double>(range_.to)); }));
    addColumnHeadings(r, {{73, "Tercero"},
                          {3219, "Saldo Anterior"},
                          {4031, "Tipo"},
                          {4354, "Docto"},
                          {5229, "Fecha"},
                          {6313, "Valor"},
                          {6677, "Ntz"},
                          {7115, "Saldo Actual"}});

    using posting::addReportFields;
    addReportFields(r.addDetail("Tercero", 156),
                    {{"LOC:TERCERO", 73, 0, 3063, "@s48", [this] { return Value(LOC.TERCERO); }},
                     {"LOC:SAL_ANT", 3188, 0, 800, "@n(14.2)",
                      [this] { return Value(LOC.SAL_ANT); }, report::Align::Right}});
    // Each band holds only its own fields: the opening balance is in the heading band, the
    // document in this one and the current balance in "Total". The columns line up through their x
    // positions alone.
    addReportFields(r.addDetail("Linea", 156),
                    {{"LOC:TIPO", 4042, 0, 230, "@s2", [this] { return Value(LOC.TIPO); }},
                     {"LOC:DOCTO", 4281, 0, 780, "@s12", [this] { return Value(LOC.DOCTO); }},
                     {"LOC:FECHA", 5094, 0, 760, "@d6.",
                      [this] { return Value(static_cast<double>(LOC.FECHA)); }},
                     {"LOC:VALOR", 5875, 0, 780, "@n(14.2)b", [this] { return Value(LOC.VALOR); },
                      report::Align::Right},
                     {"LOC:NTZ", 6688, 0, 230, "@s2", [this] { return Value(LOC.NTZ); }}});
    // The right-aligned balance ends at 7870 (6990 + 880), just within the body width of 7875.
    addReportFields(r.addDetail("Total", 177),
                    {{"LOC:SAL_ACT", 6990, 0, 880, "@n(14.2)",
                      [this] { return Value(LOC.SAL_ACT); }, report::Align::Right}});
  }

  StatementRange range_;
  struct Locals {
    std::string TITULO, TERCERO, TIPO, DOCTO, NTZ;
    double SAL_ANT = 0, SAL_ACT = 0, VALOR = 0;
    Date FECHA = 0;
  } LOC;
};

}  // namespace
}  // namespace kerv::tools

// The arguments go to the constructor in this order; both texts are clipped there before they
// become the range.
void KERV_RPTCARTERA(std::string_view firstThirdParty, std::string_view lastThirdParty,
                     kerv::Date from, kerv::Date to) {
  kerv::core::runProcedure<kerv::tools::RptCartera>(firstThirdParty, lastThirdParty, from, to);
}

// The report takes two texts and two dates: only its window starts it.
KERV_EXPORT(KERV_RPTCARTERA, "Kerv:RptCartera", "Listado de Cuentas por Pagar", 7, {})
