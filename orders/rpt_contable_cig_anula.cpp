// KERV:RPTCONTABLECIGANULA: the annulment of one posted order as a run-once report over the
// period of the company (CPC of GLO::ANO, GLO::MES); a committed annulment prints its order
// band and the lines of its reversing voucher with their totals.
#include "orders/rpt_contable_cig_anula.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_header.h"
#include "core/report_procedure.h"
#include "orders/annulment.h"
#include "orders/reversing_voucher.h"
#include "outside/oskov/account_balances.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/field_value.h"
#include "platform/types/number_text.h"
#include "posting/posting_report_layout.h"

namespace kerv::orders {
namespace {

using posting::reportNumber;
using posting::reportText;
using report::Value;

// Used for the base procedure and for the page header, so the running procedure and the printout
// carry the same key.
constexpr const char* kKey = "Kerv:RptContableCIGAnula";
constexpr int kRow = posting::kReportRowHeight;

core::ReportOptions options() {
  core::ReportOptions o;
  o.layoutTemplate =
      "#REPORT,AT(333,1563,7875,9000),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,302)";
  // The company's period row only drives the run. ProcessRow reads nothing from it and performs
  // the whole annulment in its one call, so a second row would start the annulment again.
  o.runOnce = core::RunOnceRow::CompanyPeriod;
  return o;
}

// Private inheritance lets the report hand itself to AnnulOrder as the progress listener without
// offering that to callers. The bands read the members through lambdas at print time, so
// ProcessRow must fill a member before it prints a band showing it.
class RptContableCIGAnula : public core::ReportProcedure, private AnnulmentProgress {
 public:
  RptContableCIGAnula(std::string key, Date accountingDate)
      : ReportProcedure(kKey, options()), key_(std::move(key)), date_(accountingDate) {
    declareLayout();
  }

 protected:
  // Annuls first and prints afterwards: by the time a band is printed, AnnulOrder has already
  // returned its outcome, and nothing printed here can influence it.
  ui::Level ProcessRow() override {
    const AnnulmentOutcome outcome = AnnulOrder(key_, date_, *this);
    // Copied after the annulment, so the order band shows the CIG buffer as AnnulOrder left it and
    // does not follow later changes to that buffer.
    order_ = zunel::CIG.record();
    thirdParty_ = outcome.thirdParty;
    cheque_ = outcome.chequeNumber;
    // Any other result prints no order band, line or total, and the report still goes on normally
    // with a benign level.
    if (outcome.result != AnnulmentResult::Annulled) return ui::Level::Benign;
    // The same progress window has served the annulment's own rows until here. It now starts over
    // with the number of lines to print.
    progress().restart(static_cast<std::int64_t>(outcome.lines.size()));
    bool first = true;
    for (const zunel::MCH_Record& line : outcome.lines) {
      // Must come before the first print: ?DETAIL2 belongs to the order but takes its voucher type
      // and document number from line_.
      line_ = line;
      progress().row("CUENTA " + line.CUENTA.clip());
      // The order band and the column headings come out once, ahead of the first line. An outcome
      // without lines prints neither.
      if (first) {
        engine().print("?DETAIL2");
        engine().print("?DETAIL3");
        first = false;
      }
      // Looked up before ?DETAIL4 is printed, because that band shows accountName_ as it stands at
      // that moment.
      accountName_ = AccountName(line.CUENTA.view());
      (oskov::isDebit(line.TIPO.view()) ? debits_ : credits_) += line.VALOR;
      engine().print("?DETAIL4");
    }
    // Lines DB 100, CR 60 and CR 40 leave 100 in both sums and print the totals. Lines that are
    // all 0 are printed themselves, but no totals band follows.
    if (debits_ > 0 || credits_ > 0) engine().print("Totales");
    return ui::Level::Benign;
  }

  // The text is set before the print because ?DETAIL1 reads observations_ only when it is printed.
  void PrintClosingMessage() override {
    observations_ = " No hay inconsistencias";
    engine().print("?DETAIL1");
  }

  // The position in the list decides the column, so the quoted numbers, which are constant text,
  // must keep their places between the values. The two sums are whatever ProcessRow has added up
  // at the time of the call.
  std::vector<std::string> TextLineFields() override {
    return {"23",
            clip(observations_),
            order_.N_CBTE.clip(),
            thirdParty_,
            line_.COMPROBANTE.clip(),
            line_.DOCUMENTO.clip(),
            cheque_,
            "32",
            "33",
            "34",
            line_.CUENTA.clip(),
            accountName_,
            core::amountField(line_.VALOR),
            line_.TIPO.clip(),
            line_.CCOSTO.clip(),
            "42",
            plainNumber(debits_),
            "44",
            plainNumber(credits_)};
  }

 private:
  static std::string plainNumber(double value) { return exactText(value); }

  // Rows reported by AnnulOrder and rows reported while printing end up in the same progress
  // window.
  void row(std::string_view text) override { progress().row(text); }

  // Runs from the constructor, before there is any data. The lambdas therefore capture this and
  // fetch the values later, which requires the object to stay where it is while the report runs.
  void declareLayout() {
    report::Report& r = layout();
    core::addCommonPageHeader(r.pageHeader, {kKey, [] { return Value("Anulación de Ordenes"); }});
    const int headings = core::kCommonHeaderHeight;
    // The x positions repeat those of the ?DETAIL2 fields (0, 1000, 4700, 5600, 6500). Move a
    // caption and its field together.
    const std::pair<int, const char*> captions[] = {{0, "Orden"},
                                                    {1000, "Tercero"},
                                                    {4700, "Comprobante"},
                                                    {5600, "Documento"},
                                                    {6500, "Cheque/Transf"}};
    for (const auto& [x, text] : captions) {
      r.pageHeader.add(report::fixedText(x, headings, 900, kRow, text));
    }
    r.pageHeader.height = headings + kRow;

    posting::addReportFields(
        r.addDetail("?DETAIL1", kRow),
        {{"LOC:OBS", 1200, 0, 4400, "@s60", [this] { return Value(observations_); }}});
    // The label occupies 0 to 1200, exactly where the LOC:OBS field begins.
    r.findDetail("?DETAIL1")->add(report::fixedText(0, 0, 1200, kRow, "Observaciones "));
    posting::addReportFields(
        r.addDetail("?DETAIL2", kRow),
        {{"CIG:N_CBTE", 0, 0, 1000, "@s16", [this] { return reportText(order_.N_CBTE.view()); }},
         {"LOC:TERCERO", 1000, 0, 3700, "@s100", [this] { return Value(thirdParty_); }},
         {"MCH:COMPROBANTE", 4700, 0, 900, "@s10",
          [this] { return reportText(line_.COMPROBANTE.view()); }},
         {"MCH:DOCUMENTO", 5600, 0, 900, "@s10",
          [this] { return reportText(line_.DOCUMENTO.view()); }},
         {"MBC:N_CHEQUE", 6500, 0, 1300, "@s16", [this] { return Value(cheque_); }}});
    // Heads the columns of ?DETAIL4. "Valor" has the same x, width and right alignment as the
    // amounts under it, while the nature at 6150 has no heading.
    report::Band& headingsBand = r.addDetail("?DETAIL3", kRow);
    headingsBand.add(report::fixedText(0, 0, 1000, kRow, "Cuenta"));
    headingsBand.add(report::fixedText(4800, 0, 1300, kRow, "Valor", report::Align::Right));
    headingsBand.add(report::fixedText(6500, 0, 1000, kRow, "Ccosto"));
    posting::addReportFields(
        r.addDetail("?DETAIL4", kRow),
        {{"MCH:CUENTA", 0, 0, 1000, "@s16", [this] { return reportText(line_.CUENTA.view()); }},
         {"CUE:NOMCUENTA", 1000, 0, 3800, "@s60", [this] { return Value(accountName_); }},
         {"MCH:VALOR", 4800, 0, 1300, "@n21.2", [this] { return reportNumber(line_.VALOR); },
          report::Align::Right},
         {"MCH:TIPO", 6150, 0, 300, "@s2", [this] { return reportText(line_.TIPO.view()); }},
         {"MCH:CCOSTO", 6500, 0, 1300, "@s20", [this] { return reportText(line_.CCOSTO.view()); }}},
        "Arial");
    // Each label ends where its amount begins: 2000 + 900 = 2900 for the debits and 4600 + 900 =
    // 5500 for the credits.
    report::Band& totals = r.addDetail("Totales", kRow);
    totals.add(report::fixedText(2000, 0, 900, kRow, "Debitos :"));
    totals.add(report::fixedText(4600, 0, 900, kRow, "Creditos :"));
    posting::addReportFields(totals,
                             {{"LOC:DEBITOS", 2900, 0, 1500, "@N21.2",
                               [this] { return reportNumber(debits_); }, report::Align::Right},
                              {"LOC:CREDITOS", 5500, 0, 1500, "@N21.2",
                               [this] { return reportNumber(credits_); }, report::Align::Right}},
                             "Arial");
  }

  std::string key_;
  Date date_;
  zunel::CIG_Record order_;
  zunel::MCH_Record line_;
  std::string thirdParty_, accountName_, cheque_, observations_;
  // Added to in ProcessRow and reset nowhere, so one object serves one run.
  double debits_ = 0, credits_ = 0;
};

}  // namespace
}  // namespace kerv::orders

void KERV_RPTCONTABLECIGANULA(const std::string& CNSCIG, kerv::Date accountingDate) {
  kerv::core::runProcedure<kerv::orders::RptContableCIGAnula>(CNSCIG, accountingDate);
}

// Started by name with the order's key and the accounting date ("YYYY-MM-DD").
KERV_EXPORT_TEXTS(KERV_RPTCONTABLECIGANULA, "Kerv:RptContableCIGAnula", "Anulación de Ordenes", 3,
                  2, [](const std::vector<std::string>& t) {
                    // The date arrives as text only on this path and is parsed here. C++ callers
                    // pass a Date directly.
                    KERV_RPTCONTABLECIGANULA(t[0], kerv::data::parseSqlDate(t[1]));
                  })
