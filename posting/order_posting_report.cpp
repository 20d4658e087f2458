/*
 * Runs the order posting from inside a report and prints its vouchers, with the account, amounts
 * and dimensions of each line. The constructor sets the title and layout, puts the caller's orders
 * aside and empties the caller's list; ProcessRow puts them back and starts the run with the
 * report itself as listener. The layout consists of callbacks that read the current line, document
 * and totals, so declaring it fetches no data. The report works on the caller's list by reference,
 * which is how the orders that went through get back.
 */
#include "posting/order_posting_report.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report.h"
#include "posting/posting_report_layout.h"

namespace kerv::posting {
namespace {

using report::Value;

// One style feeds the base class, the titles, the bands and the line typeface, so a change to it
// reaches them together.
constexpr const PostingReportStyle& kStyle = kOrderPostingReport;
// Height of the detail band, which carries two rows of fields, the second starting at
// kReportRowHeight; check it when that row height changes or a row is added.
constexpr int kLineHeight = 281;

// Adds to PostingReport the layout, the text fields and the keeping of the caller's orders between
// construction and the run.
class RptPreContableCIG : public PostingReport {
 public:
  // `orders` is kept by reference and must outlive the report. An empty mode looks up its title
  // with '\0', because front() may not be called on an empty string.
  RptPreContableCIG(std::string_view mode, OrderQueue& orders)
      : PostingReport(kStyle),
        mode_(clip(mode)),
        title_(kStyle.title(mode_.empty() ? '\0' : mode_.front())),
        orders_(orders) {
    // The mode was clipped first, so "C " still counts as the single letter C, while "CX" gets the
    // title of C and then has it replaced here.
    if (mode_.size() > 1) title_ = kStyle.otherTitle;
    declareLayout();
    // Until the run starts nothing went through: a report that ends before it (the output
    // dialog cancelled, a right missing) hands back no order.
    given_ = orders_;
    // Has to follow the line above: freed first, the list would be put aside empty.
    orders_.free();
  }

 protected:
  // Restores the caller's list just before the run, which reduces it to the orders that went
  // through. A repeated call would start again from given_, not from the reduced list. The answer
  // is Benign whatever the run did.
  ui::Level ProcessRow() override {
    orders_ = given_;
    RunOrderPosting(mode_, orders_, *this);
    return ui::Level::Benign;
  }

  // One line after the whole run, from the last line printed.
  std::vector<std::string> TextLineFields() override {
    const QMCH_Record& l = line();
    // Values are told apart by position alone: the first is left empty, and the dimensions come in
    // a different order than on the printed line. A value inserted in the middle shifts those
    // after it.
    return {"",
            l.CUENTA.clip(),
            core::amountField(l.VALOR),
            l.SUCURSAL.clip(),
            l.UBICACION.clip(),
            l.CCOSTO.clip(),
            l.IDTERCERO.clip(),
            l.DPTO.clip(),
            l.TIPO.clip(),
            accountName(),
            core::amountField(l.PORCENTAJE),
            core::amountField(l.VALORBASE),
            l.PROYECTO.clip(),
            l.PRODUCTO.clip(),
            l.SUBGRUPO.clip(),
            l.GRUPO.clip(),
            l.SECCION.clip(),
            l.AREA.clip()};
  }

 private:
  // Called once, from the constructor. The callbacks capture `this`, so the report object must
  // stay in place for as long as its layout is used.
  void declareLayout() {
    report::Report& r = layout();
    // Each heading field gives its start, its row and its width: LOC:TERCERO starts at 1600 and is
    // 2600 wide, so it ends at 4200, where QMCH:COMPROBANTE begins. The voucher key callback
    // returns the line's MCPCNS, the field the break is named after.
    addPostingReportBands(
        r, kStyle,
        {.body = {344, 1854, 7875, 8708},
         .title = [this] { return Value(title_); },
         .documentHeadings = {{0, "Comprobante"},
                              {900, "Tercero"},
                              {4200, "Documento"},
                              {5300, "Observaciones"},
                              {6400, "Base"}},
         .lineHeadings = {{0, "Cuenta"}, {4700, "Porcentaje"}, {5400, "Valor"}},
         .breakName = "MCPCNS",
         .voucherKey = [this] { return reportText(line().MCPCNS.view()); },
         .voucherHeading = {{"QCIG:N_CBTE", 0, 0, 900, "@s12",
                             [this] { return reportText(document().number); }},
                            {"QCIG:FECHA", 900, 0, 700, "@d6.",
                             [this] { return reportNumber(document().date); }},
                            {"LOC:TERCERO", 1600, 0, 2600, "@s60",
                             [this] { return Value(document().thirdParty); }},
                            {"QMCH:COMPROBANTE", 4200, 0, 500, "@s10",
                             [this] { return reportText(line().COMPROBANTE.view()); }},
                            {"QMCH:DOCUMENTO", 4700, 0, 900, "@s15",
                             [this] { return reportText(line().DOCUMENTO.view()); }}},
         .debits = [this] { return reportNumber(debits()); },
         .credits = [this] { return reportNumber(credits()); }});

    report::Band& band = r.addDetail("Linea", kLineHeight);
    const auto right = report::Align::Right;
    const int row = kReportRowHeight;
    // Widths are chosen so that neighbours do not overlap: QMCH:TIPO at 4000 with width 300 ends
    // at 4300, where QMCH:PORCENTAJE starts. The second row is eleven columns of 700, the last
    // running from 7000 to 7700.
    addReportFields(
        band,
        {{"QMCH:CUENTA", 0, 0, 1000, "@s16", [this] { return reportText(line().CUENTA.view()); }},
         {"CUE:NOMCUENTA", 1000, 0, 3000, "@s60", [this] { return Value(accountName()); }},
         {"QMCH:TIPO", 4000, 0, 300, "@s2", [this] { return reportText(line().TIPO.view()); }},
         {"QMCH:PORCENTAJE", 4300, 0, 700, "@n6.2b",
          [this] { return reportNumber(line().PORCENTAJE); }, right},
         {"QMCH:VALOR", 5000, 0, 1300, "@n-18.2", [this] { return reportNumber(line().VALOR); },
          right},
         {"QMCH:VALORBASE", 6400, 0, 1400, "@n-18.2b",
          [this] { return reportNumber(line().VALORBASE); }, right},
         {"QMCH:IDTERCERO", 0, row, 700, "@s10",
          [this] { return reportText(line().IDTERCERO.view()); }},
         {"QMCH:CCOSTO", 700, row, 700, "@s10",
          [this] { return reportText(line().CCOSTO.view()); }},
         {"QMCH:DPTO", 1400, row, 700, "@s10", [this] { return reportText(line().DPTO.view()); }},
         {"QMCH:SUCURSAL", 2100, row, 700, "@s10",
          [this] { return reportText(line().SUCURSAL.view()); }},
         {"QMCH:UBICACION", 2800, row, 700, "@s10",
          [this] { return reportText(line().UBICACION.view()); }},
         {"QMCH:AREA", 3500, row, 700, "@s10", [this] { return reportText(line().AREA.view()); }},
         {"QMCH:SECCION", 4200, row, 700, "@s10",
          [this] { return reportText(line().SECCION.view()); }},
         {"QMCH:GRUPO", 4900, row, 700, "@s10", [this] { return reportText(line().GRUPO.view()); }},
         {"QMCH:SUBGRUPO", 5600, row, 700, "@s10",
          [this] { return reportText(line().SUBGRUPO.view()); }},
         {"QMCH:PRODUCTO", 6300, row, 700, "@s10",
          [this] { return reportText(line().PRODUCTO.view()); }},
         {"QMCH:PROYECTO", 7000, row, 700, "@s10",
          [this] { return reportText(line().PROYECTO.view()); }}},
        kStyle.lineTypeface);
  }

  // Must stay declared before title_, whose initializer reads it: members are initialized in
  // declaration order, whatever the order of the initializer list.
  std::string mode_;
  std::string title_;
  OrderQueue& orders_;
  // The orders as handed in, kept from construction until ProcessRow restores them.
  OrderQueue given_;
};

}  // namespace
}  // namespace kerv::posting

// The arguments match the constructor of the report, which empties `orders` straight away; a
// caller that needs the original list after an early end must keep its own copy.
void KERV_RPTPRECONTABLECIG(std::string_view mode, kerv::posting::OrderQueue& orders) {
  kerv::core::runProcedure<kerv::posting::RptPreContableCIG>(mode, orders);
}

KERV_EXPORT(KERV_RPTPRECONTABLECIG, "Kerv:RptPreContableCIG", "Contabilizacion de Comprobantes", 2,
            nullptr)
