// KERV:RPTCONTABLENDCANULA: the annulment of one financial note as a run-once report over the
// system variable "RPT:Logo"; it prints the reversing lines of a committed annulment with
// their debit and credit totals (zeros when nothing was annulled).
#include "orders/rpt_contable_ndc_anula.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_procedure.h"
#include "core/system_variables.h"
#include "orders/annulment.h"
#include "orders/reversing_voucher.h"
#include "outside/oskov/account_balances.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "posting/posting_report_layout.h"
#include "posting/posting_report_styles.h"

namespace kerv::orders {
namespace {

using posting::reportNumber;
using posting::reportText;
using report::Value;

// The constructor takes the key and the report options from this style, and declareLayout takes
// the shared bands and the line typeface, so a change here reaches all of them.
inline constexpr posting::PostingReportStyle kStyle{
    "Kerv:RptContableNDCAnula",
    {{{0, ""}, {0, ""}}},
    "Anulación de Notas",
    "Cancel",
    core::PageNumberStyle::Number,
    "Thaoma",
    "Thaoma",
    "Tahoma",
    "Arial",
    "#REPORT,AT(344,2042,7875,8521),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,52)",
    ""};

// Acts as its own progress listener for AnnulNote. The bands hold lambdas over the members, so
// what is printed is the state ProcessRow has set at the moment of the print.
class RptContableNDCAnula : public core::ReportProcedure, private AnnulmentProgress {
 public:
  explicit RptContableNDCAnula(std::string key)
      : ReportProcedure(std::string(kStyle.key), kStyle.options()), key_(std::move(key)) {
    declareLayout();
  }

 protected:
  // The outcome's result is not tested: the loop over its lines decides what is printed. Without
  // lines no "Linea" band comes out and both sums stay at 0.
  ui::Level ProcessRow() override {
    // Only the key is passed. The accounting date is not an argument here, unlike in the order's
    // report, and comes from GLO::F_I.
    const AnnulmentOutcome outcome = AnnulNote(key_, *this);
    // Taken after the annulment, so the headings show the NDC buffer as AnnulNote left it.
    note_ = zunel::NDC.record();
    thirdParty_ = outcome.thirdParty;
    // Restarts the window that AnnulNote has been reporting to, now counting the lines to print.
    progress().restart(static_cast<std::int64_t>(outcome.lines.size()));
    for (const zunel::MCH_Record& line : outcome.lines) {
      // Set before the print because the voucher heading, as well as the line band, reads the
      // voucher type and document number from it.
      line_ = line;
      progress().row("CUENTA " + line.CUENTA.clip());
      // The name and the sums are brought up to date before the band is printed. With DB 80, CR 50
      // and CR 30, the sums after the second line are 80 and 50, and after the third 80 and 80.
      accountName_ = AccountName(line.CUENTA.view());
      (oskov::isDebit(line.TIPO.view()) ? debits_ : credits_) += line.VALOR;
      engine().print("Linea");
    }
    return ui::Level::Benign;
  }

  // Built from the same line_ and accountName_ as the "Linea" band, so the text output and the
  // printed line describe the same posting.
  std::vector<std::string> TextLineFields() override {
    return posting::NoteLineTextFields("", line_, accountName_);
  }

 private:
  void row(std::string_view text) override { progress().row(text); }

  // Called from the constructor, when note_ and line_ are still empty. For that reason values are
  // given as lambdas and not as texts.
  void declareLayout() {
    report::Report& r = layout();
    // The voucher key is the note's own key. note_ is set once, ahead of the loop, so the key is
    // the same for all the lines printed. The totals lambdas read the running sums when they are
    // called.
    posting::addPostingReportBands(
        r, kStyle,
        {.body = {344, 2042, 7875, 8521},
         .title = [] { return Value("Anulación de Notas"); },
         .documentHeadings = {{0, "Nota Nro"},
                              {900, "Fecha"},
                              {1600, "Tercero"},
                              {4600, "Comprobante"},
                              {5300, "Documento"},
                              {6000, "Observaciones"}},
         .lineHeadings = {{0, "Factura"}, {900, "Cuenta"}, {4400, "Valor"}},
         .breakName = "NDC:NDCCNS",
         .voucherKey = [this] { return reportText(note_.NDCCNS.view()); },
         .voucherHeading =
             {{"NDC:N_NOTA", 0, 0, 900, "@s12", [this] { return reportText(note_.N_NOTA.view()); }},
              {"NDC:FECHA", 900, 0, 700, "@d6.b", [this] { return reportNumber(note_.FECHA); }},
              {"LOC:TERCERO", 1600, 0, 3000, "@s80", [this] { return Value(thirdParty_); }},
              {"MCH:COMPROBANTE", 4600, 0, 700, "@s10",
               [this] { return reportText(line_.COMPROBANTE.view()); }},
              {"MCH:DOCUMENTO", 5300, 0, 700, "@s10",
               [this] { return reportText(line_.DOCUMENTO.view()); }},
              {"NDC:NDCCNS", 6000, 0, 1000, "@s15",
               [this] { return reportText(note_.NDCCNS.view()); }}},
         .totalsPicture = "@n-14.2",
         .debits = [this] { return reportNumber(debits_); },
         .credits = [this] { return reportNumber(credits_); }});

    // Two rows high: the account and its value use the first row, and the third party and the
    // classification codes use the second, placed at y = row.
    report::Band& band = r.addDetail("Linea", 2 * posting::kReportRowHeight);
    const auto right = report::Align::Right;
    const int row = posting::kReportRowHeight;
    // Makes a reader for one text column of the line. The member pointer is captured by value, but
    // line_ is read at each call: text(&M::CUENTA) gives the account of whichever line is being
    // printed. VALOR is a number, so it has its own lambda.
    const auto text = [this](auto field) {
      return [this, field] { return reportText((line_.*field).view()); };
    };
    using M = zunel::MCH_Record;
    // The invoice column is filled from REFERENCIA2. The second row holds eleven fields of 700
    // each, from 0 to 7000, ending at 7700 inside the body width of 7875, so another field of that
    // width would not fit.
    posting::addReportFields(
        band,
        {{"NDCH:N_FACTURA", 0, 0, 900, "@s12", text(&M::REFERENCIA2)},
         {"QMCH:CUENTA", 900, 0, 900, "@s12", text(&M::CUENTA)},
         {"CUE:NOMCUENTA", 1800, 0, 2600, "@s60", [this] { return Value(accountName_); }},
         {"QMCH:VALOR", 4400, 0, 1300, "@n18.2", [this] { return reportNumber(line_.VALOR); },
          right},
         {"QMCH:TIPO", 5800, 0, 300, "@s2", text(&M::TIPO)},
         {"QMCH:IDTERCERO", 0, row, 700, "@s10", text(&M::IDTERCERO)},
         {"QMCH:CCOSTO", 700, row, 700, "@s10", text(&M::CCOSTO)},
         {"QMCH:DPTO", 1400, row, 700, "@s10", text(&M::DPTO)},
         {"QMCH:SUCURSAL", 2100, row, 700, "@s10", text(&M::SUCURSAL)},
         {"QMCH:UBICACION", 2800, row, 700, "@s10", text(&M::UBICACION)},
         {"QMCH:AREA", 3500, row, 700, "@s10", text(&M::AREA)},
         {"QMCH:SECCION", 4200, row, 700, "@s10", text(&M::SECCION)},
         {"QMCH:GRUPO", 4900, row, 700, "@s10", text(&M::GRUPO)},
         {"QMCH:SUBGRUPO", 5600, row, 700, "@s10", text(&M::SUBGRUPO)},
         {"QMCH:PRODUCTO", 6300, row, 700, "@s10", text(&M::PRODUCTO)},
         {"QMCH:PROYECTO", 7000, row, 700, "@s10", text(&M::PROYECTO)}},
        kStyle.lineTypeface);
  }

  std::string key_;
  zunel::NDC_Record note_;
  zunel::MCH_Record line_;
  std::string thirdParty_, accountName_;
  // Start at zero and are only added to, so the object must not be used for a second run.
  double debits_ = 0, credits_ = 0;
};

}  // namespace
}  // namespace kerv::orders

void KERV_RPTCONTABLENDCANULA(const std::string& NDCCNS) {
  // The run-once row: read (and stored when missing) first, so that a missing row does not
  // annul nothing without a word.
  kerv::core::readText({"RPT:Logo", "Logo de los Reportes", kerv::core::kTextVariable, ""});
  // Returns after the report has finished. The outcome is not handed back to the caller.
  kerv::core::runProcedure<kerv::orders::RptContableNDCAnula>(NDCCNS);
}

// The single text is the note's key. The period, date and voucher type must already be in the
// globals when it is started by name.
KERV_EXPORT_TEXT(KERV_RPTCONTABLENDCANULA, "Kerv:RptContableNDCAnula", "Anulación de Notas", 3,
                 [](const std::string& key) { KERV_RPTCONTABLENDCANULA(key); })
