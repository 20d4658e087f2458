/*
 * Prints the lines of one voucher, on the page and as text lines. The constructor keeps the
 * voucher key and declares the layout; ProcessRow counts the lines for the progress, reads them in
 * order and prints each. The field callbacks read the global MCH, CUE and GLO values, so both
 * record buffers must hold the current line and its account before the band is printed.
 */
#include "tools/rpt_ajustes_gen.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_header.h"
#include "core/report_output.h"
#include "core/report_procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report_layout.h"
#include "tools/report_layout.h"

namespace kerv::tools {
namespace {

using posting::reportNumber;
using posting::reportText;
using report::Value;
using zunel::CUE;
using zunel::MCH;

constexpr const char* kKey = "Kerv:RptAjustesGen";
constexpr const char* kTitle = "Movimientos de Ajustes por Inflación Generados";
constexpr int kLineHeight = 229;

core::ReportOptions options() {
  core::ReportOptions o;
  o.layoutTemplate = core::layoutTemplate(344, 1792, 7875, 8781, kLineHeight);
  o.progressTitle = "Reporte en  Proceso...";
  o.runOnce = core::RunOnceRow::CompanyPeriod;
  return o;
}

class RptAjustesGen : public core::ReportProcedure {
 public:
  explicit RptAjustesGen(std::string_view voucherKey)
      : ReportProcedure(kKey, options()), voucherKey_(clip(voucherKey)) {
    declareLayout();
  }

 protected:
  ui::Level ProcessRow() override {
    // The count only sizes the progress. If it fails, expected stays 0 and the lines are still
    // read and printed.
    core::SqlStatement count("SELECT COUNT(*) FROM MCH  WHERE MCH.COMPANIA = ");
    count.value(GLO::CIAUSR.clip()).sql(conditions());
    std::int64_t expected = 0;
    if (core::execute(zunel::WDUM, count, core::unchecked()) == 0) {
      while (zunel::WDUM.next() == 0)
        expected = static_cast<std::int64_t>(val(zunel::WDUM.C1.clip()));
    }
    // Both statements take their filter from conditions(), so the count and the lines cover the
    // same rows. Within an account the lines follow NROASIENTO.
    core::SqlStatement lines("SELECT * FROM MCH  WHERE MCH.COMPANIA = ");
    lines.value(GLO::CIAUSR.clip()).sql(conditions()).sql(" ORDER BY MCH.CUENTA,MCH.NROASIENTO");
    if (core::execute(MCH, lines, core::codedStop()) != 0) return ui::Level::Benign;
    progress().restart(expected);
    while (MCH.next() == 0) {
      CUE.clear();
      CUE.COMPANIA = GLO::CIAUSR;
      CUE.CUENTA = MCH.CUENTA;
      // An account that is not found leaves the buffer cleared, so the line prints with an empty
      // name and not with leftovers of the lookup.
      if (CUE.get(CUE.CUELLAVE) != 0) CUE.clear();
      // A false answer ends the loop before the current line is printed.
      if (!progress().row(CUE.NOMCUENTA.clip())) break;
      engine().print("Linea");
      WriteTextLine({MCH.CUENTA.clip(), CUE.NOMCUENTA.clip(), core::amountField(MCH.VALOR),
                     MCH.TIPO.clip(), GLO::COMPROBANTE.clip(), GLO::NRODOCTO.clip()});
    }
    return ui::Level::Benign;
  }

 private:
  // Starts with " AND" because it is appended to statements that already end in the company test.
  core::SqlStatement conditions() const {
    core::SqlStatement q(" AND MCH.MCPCNS = ");
    q.value(voucherKey_).sql(" AND MCH.ANO = ").value(GLO::ANO.clip());
    q.sql(" AND MCH.MES = ").value(GLO::MES.clip());
    return q;
  }

  void declareLayout() {
    report::Report& r = layout();
    declarePage(r, {.font = {.face = "Garamond", .points = 10},
                    .body = {344, 1792, 7875, 8781},
                    .header = {.procedureKey = kKey,
                               .title = [] { return Value(std::string(kTitle)); },
                               .pageNumber = core::PageNumberStyle::Placeholder}});
    // The box begins 80 above the headings and is 427 tall, so it ends 347 below the line they
    // start on.
    r.pageHeader.add(report::box(115, kHeadingsY - 80, 7427, 427));
    addColumnHeadings(r, {{250, "Cuenta"},
                          {813, "Descripción"},
                          {3125, "Valor"},
                          {4292, "Naturaleza"},
                          {5219, "Comprobante"},
                          {6500, "Documento"}});

    report::Band& line = r.addDetail("Linea", kLineHeight);
    line.font = report::Font{.face = "Garamond", .points = 8};
    // The amount is right-aligned: its field runs from 2854 to 4219 (2854 + 1365) and so ends
    // before "Naturaleza" at 4292, although its heading starts at 3125.
    posting::addReportFields(
        line,
        {{"MCH:CUENTA", 250, 52, 550, "@s10", [] { return reportText(MCH.CUENTA.view()); }},
         {"CUE:NOMCUENTA", 813, 52, 1979, "@s60", [] { return reportText(CUE.NOMCUENTA.view()); }},
         {"MCH:VALOR", 2854, 52, 1365, "@n21.2", [] { return reportNumber(MCH.VALOR); },
          report::Align::Right},
         {"MCH:TIPO", 4292, 52, 300, "@s2", [] { return reportText(MCH.TIPO.view()); }},
         {"GLO:COMPROBANTE", 5219, 52, 1200, "@s20",
          [] { return reportText(GLO::COMPROBANTE.view()); }},
         {"GLO:NRODOCTO", 6500, 52, 1200, "@s20",
          [] { return reportText(GLO::NRODOCTO.view()); }}});
  }

  std::string voucherKey_;
};

}  // namespace
}  // namespace kerv::tools

void KERV_RPTAJUSTESGEN(std::string_view voucherKey) {
  kerv::core::runProcedure<kerv::tools::RptAjustesGen>(voucherKey);
}

// The exported entry takes one text, which is passed on as the voucher key.
KERV_EXPORT_TEXT(KERV_RPTAJUSTESGEN, "Kerv:RptAjustesGen",
                 "Movimientos de Ajustes por Inflación Generados", 7,
                 [](const std::string& key) { KERV_RPTAJUSTESGEN(key); })
