/*
 * Runs a queue of deferred-charge periods through CONT_DFRP and prints the voucher lines it hands
 * back, as a preview or as a real posting. The report takes a single row, whose ProcessRow does
 * the whole job: PostPeriods walks a copy of the queue and postPeriod handles one entry. The
 * period's keys travel to CONT_DFRP in the shared DFRP buffer, while the mode and the results
 * travel in a group and a line queue. The bands read period_, line_, thirdParty_, accountName_ and
 * the totals through callbacks, so these members must be filled before engine().print is called.
 */
#include "deferred_posting/rpt_pre_dfrc.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/process_log.h"
#include "core/report_procedure.h"
#include "core/system_variables.h"
#include "outside/oskov/account_balances.h"
#include "outside/plimo/cont_dfrp.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "posting/posting_report_layout.h"
#include "posting/posting_report_styles.h"
#include "posting/posting_variables.h"

namespace kerv::deferred_posting {
namespace {

using posting::kReportRowHeight;
using posting::reportNumber;
using posting::reportText;
using report::Value;

constexpr int kCycleEvery = 20;

constexpr posting::PostingReportStyle kStyle{
    "Kerv:RptPreDFRc",
    {{{'P', "PreContabilización de Diferidos"}, {0, ""}}},
    "Contabilización de Diferidos",
    "Cancel",
    core::PageNumberStyle::Placeholder,
    "Arial",
    "Garamond",
    "",
    "",
    "#REPORT,AT(344,1906,7875,8656),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,146)",
    ""};

// The style's options are kept except runOnce: the periods come from a queue in memory, so the
// report gets one row and ProcessRow loops over the queue itself. With more rows the same queue
// would be posted again.
core::ReportOptions optionsOf() {
  core::ReportOptions o = kStyle.options();
  o.runOnce = core::RunOnceRow::Once;
  return o;
}

class RptPreDFRc : public core::ReportProcedure {
 public:
  // periods is held by reference, so the caller's queue must outlive the run. The mode is reduced
  // to preview_, true for 'P' alone.
  RptPreDFRc(const posting::CommitmentRunParams& params, PeriodQueue& periods)
      : ReportProcedure(std::string(kStyle.key), optionsOf()),
        preview_(params.TIPO_CONT.clip() == "P"),
        periods_(periods),
        title_(kStyle.title(params.TIPO_CONT.view().front())) {
    declareLayout();
  }

 protected:
  ui::Level ProcessRow() override {
    PostPeriods();
    return ui::Level::Benign;
  }

  // Works from the same line_ and accountName_ as the "Linea" band, so it describes the voucher
  // line loaded last.
  std::vector<std::string> TextLineFields() override {
    return posting::lineTextFields("", line_, accountName_);
  }

 private:
  void PostPeriods() {
    const bool debug = core::readNumber(posting::vars::OverCuma) != 0;
    core::ResetProcessLog();
    GLO::ANOCNT = GLO::ANO;
    // The loop runs on this copy because the caller's queue is emptied and rebuilt from it at the
    // end.
    const std::vector<QDFRP_Record> work(periods_.begin(), periods_.end());
    if (work.empty()) {
      ui::message("No Existen Compromisos para contabilizar ", "Contabilización de Compromisos",
                  ui::Icon::Information);
      SkipPreview();
      return;
    }
    progress().restart(static_cast<std::int64_t>(work.size()));
    std::size_t processed = 0;
    for (const QDFRP_Record& entry : work) {
      // The counter rises first, so the progress window is serviced at the 20th, 40th and so on
      // entry, before that entry is posted: a stop answered there at the 20th leaves 19 handled.
      // Cancellation is also tested between entries, so a period is not broken off halfway by this
      // loop.
      if (++processed % kCycleEvery == 0 && !progress().cycle()) break;
      if (cancelled()) break;
      postPeriod(entry, debug);
    }
    // The rebuild uses the full copy, so entries not reached after a stop come back too: 50 given
    // and stopped at the 20th still returns 50.
    periods_.free();
    for (const QDFRP_Record& entry : work) {
      periods_.buffer() = entry;
      periods_.add();
    }
    core::ShowProcessLog();
  }

  void postPeriod(const QDFRP_Record& entry, bool debug) {
    std::uint8_t errorFlag = 0;
    // CONT_DFRP receives no period argument; these four fields in the shared buffer are how it
    // learns which period to work on. Clearing first keeps values of the previous entry from
    // mixing with them.
    zunel::DFRP.clear();
    zunel::DFRP.CNSDFR = entry.CNSDFR.clip();
    zunel::DFRP.CNSDFRP = entry.CNSDFRP.clip();
    zunel::DFRP.IDTERCERO = entry.IDTERCERO.clip();
    zunel::DFRP.N_FACTURA = entry.N_FACTURA.clip();
    progress().row(entry.N_FACTURA.clip());
    zunel::PRO.clear();
    zunel::PRO.IDTERCERO = zunel::DFRP.IDTERCERO;
    // A failed lookup blanks the buffer so that no earlier name is printed. The heading still
    // shows the third party's code, which is taken from DFRP.
    if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
    thirdParty_ = zunel::DFRP.IDTERCERO.clip() + "  " + zunel::PRO.RAZONSOCIAL.clip();
    if (debug) core::writeProcessLog(" INICIA PROCESO DIFERIDO " + entry.CNSDFR.clip(), errorFlag);

    plimo::DTO1_Group dto1;
    dto1.TIPO = preview_ ? "P" : "N";
    dto1.IND_GLOBAL = 1;
    Queue<plimo::ContDfrpLine> lines;
    plimo::CONT_DFRP(dto1, lines);
    // Copied after the call, not before: the heading prints FECHA, which is not among the fields
    // set above and so comes from the buffer as the call leaves it.
    period_ = zunel::DFRP.record();
    if (dto1.ERROR != 0) {
      core::writeProcessLog("ERROR AL CONTABILIZAR EL PERIODO " + entry.CNSDFRP.clip() +
                                " DEL DIFERIDO " + entry.N_FACTURA.clip() + " DEL TERCERO " +
                                entry.IDTERCERO.clip() + " " + dto1.MENSAJE.clip(),
                            errorFlag);
      return;
    }
    // The totals restart for each period and are summed in a pass of their own, so they are
    // complete before the first line prints. Debits of 100 and 50 with a credit of 150 give 150 in
    // both; a line that isDebit does not accept counts as a credit.
    debits_ = 0;
    credits_ = 0;
    for (const plimo::ContDfrpLine& line : lines) {
      (oskov::isDebit(line.TIPO.view()) ? debits_ : credits_) += line.VALOR;
    }
    for (const plimo::ContDfrpLine& returned : lines) {
      // The whole-record assignment must come first, since it would overwrite the voucher type and
      // number, which are taken from the group for all the lines.
      line_ = returned;
      line_.COMPROBANTE = dto1.COMPROBANTE.clip();
      line_.DOCUMENTO = dto1.DOCUMENTO.clip();
      zunel::CUE.clear();
      zunel::CUE.COMPANIA = GLO::CIAUSR;
      zunel::CUE.CUENTA = line_.CUENTA;
      // An account missing in the user's company prints with a blank name instead of the one read
      // for the line before.
      if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) zunel::CUE.clear();
      accountName_ = zunel::CUE.NOMCUENTA.clip();
      engine().print("Linea");
      if (!posting::dimensionsBlank(line_)) engine().print("Dimensiones");
    }
  }

  // The callbacks capture this and are evaluated at print time, so reassigning the members is
  // enough to change what a band shows. The voucher heading also reads line_, hence a line must be
  // loaded before the first print. CNSDFRP is the break key: lines of one period must be printed
  // together.
  void declareLayout() {
    report::Report& r = layout();
    posting::addPostingReportBands(
        r, kStyle,
        {.body = {344, 1906, 7875, 8656},
         .title = [this] { return Value(title_); },
         .documentHeadings =
             {{0, "Factura"}, {900, "Fecha "}, {1600, "Tercero"}, {5100, "Cbte"}, {5800, "Docto"}},
         .lineHeadings = {{0, "Cuenta"}, {3260, "Valor"}, {5000, "Base"}, {6300, "Porcentaje"}},
         .breakName = "DFRP:CNSDFRP",
         .voucherKey = [this] { return reportText(period_.CNSDFRP.view()); },
         .voucherHeading = {{"DFRP:N_FACTURA", 0, 0, 900, "@s12",
                             [this] { return reportText(period_.N_FACTURA.view()); }},
                            {"DFRP:FECHA", 900, 0, 700, "@d6.",
                             [this] { return reportNumber(period_.FECHA); }},
                            {"LOC:TERCERO", 1600, 0, 3500, "@s80",
                             [this] { return Value(thirdParty_.substr(0, 80)); }},
                            {"QMCH:COMPROBANTE", 5100, 0, 700, "@s10",
                             [this] { return reportText(line_.COMPROBANTE.view()); }},
                            {"QMCH:DOCUMENTO", 5800, 0, 1000, "@s15",
                             [this] { return reportText(line_.DOCUMENTO.view()); }},
                            {"DFRP:CNSDFRP", 6800, 0, 1000, "@s10",
                             [this] { return reportText(period_.CNSDFRP.view()); }}},
         .debits = [this] { return reportNumber(debits_); },
         .credits = [this] { return reportNumber(credits_); }});

    const auto right = report::Align::Right;
    report::Band& band = r.addDetail("Linea", kReportRowHeight);
    posting::addReportFields(
        band,
        {{"QMCH:CUENTA", 0, 0, 1100, "@s16", [this] { return reportText(line_.CUENTA.view()); }},
         {"CUE:NOMCUENTA", 1100, 0, 2100, "@s60", [this] { return Value(accountName_); }},
         {"QMCH:VALOR", 3200, 0, 1300, "@n-18.2", [this] { return reportNumber(line_.VALOR); },
          right},
         {"QMCH:TIPO", 4550, 0, 250, "@s2", [this] { return reportText(line_.TIPO.view()); }},
         {"QMCH:VALORBASE", 4800, 0, 1300, "@n-18.2b",
          [this] { return reportNumber(line_.VALORBASE); }, right},
         {"QMCH:PORCENTAJE", 6200, 0, 600, "@n6.2b",
          [this] { return reportNumber(line_.PORCENTAJE); }, right}});

    posting::addDimensionBand(r, "Dimensiones", line_);
  }

  bool preview_;
  PeriodQueue& periods_;
  std::string title_;
  zunel::DFRP_Record period_;
  zunel::MCH_Record line_;
  std::string thirdParty_, accountName_;
  double debits_ = 0, credits_ = 0;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_RPTPREDFRC(kerv::posting::CommitmentRunParams& DTO,
                     kerv::deferred_posting::PeriodQueue& QDFRP) {
  kerv::core::runProcedure<kerv::deferred_posting::RptPreDFRc>(DTO, QDFRP);
}

KERV_EXPORT(KERV_RPTPREDFRC, "Kerv:RptPreDFRc", "Contabilización de Diferidos", 5, nullptr)
