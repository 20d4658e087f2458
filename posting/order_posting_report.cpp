#include "posting/order_posting_report.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/report_procedure.h"
#include "outside/oskov/account_balances.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report_layout.h"
#include "posting/posting_report_styles.h"

namespace kerv::posting {
namespace {

using report::Value;

constexpr const PostingReportStyle& kStyle = kOrderPostingReport;
constexpr int kLineHeight = 281;

class RptPreContableCIG : public core::ReportProcedure, private OrderPostingListener {
 public:
  RptPreContableCIG(std::string_view mode, OrderQueue& orders)
      : ReportProcedure(std::string(kStyle.key), kStyle.options()),
        mode_(clip(mode)),
        title_(kStyle.title(mode_.empty() ? '\0' : mode_.front())),
        orders_(orders) {
    if (mode_.size() > 1) title_ = kStyle.otherTitle;
    declareLayout();
    // Until the run starts nothing went through: a report that ends before it (the output
    // dialog cancelled, a right missing) hands back no order.
    given_ = orders_;
    orders_.free();
  }

 protected:
  ui::Level ProcessRow() override {
    orders_ = given_;
    RunOrderPosting(mode_, orders_, *this);
    return ui::Level::Benign;
  }

  // One line after the whole run, from the last line printed.
  std::vector<std::string> TextLineFields() override {
    const QMCH_Record& l = line_;
    return {"",
            l.CUENTA.clip(),
            core::amountField(l.VALOR),
            l.SUCURSAL.clip(),
            l.UBICACION.clip(),
            l.CCOSTO.clip(),
            l.IDTERCERO.clip(),
            l.DPTO.clip(),
            l.TIPO.clip(),
            accountName_,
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
  void declareLayout() {
    report::Report& r = layout();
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
         .voucherKey = [this] { return reportText(line_.MCPCNS.view()); },
         .voucherHeading = {{"QCIG:N_CBTE", 0, 0, 900, "@s12",
                             [this] { return reportText(order_.N_CBTE.view()); }},
                            {"QCIG:FECHA", 900, 0, 700, "@d6.",
                             [this] { return reportNumber(order_.FECHA); }},
                            {"LOC:TERCERO", 1600, 0, 2600, "@s60",
                             [this] { return Value(thirdParty_); }},
                            {"QMCH:COMPROBANTE", 4200, 0, 500, "@s10",
                             [this] { return reportText(line_.COMPROBANTE.view()); }},
                            {"QMCH:DOCUMENTO", 4700, 0, 900, "@s15",
                             [this] { return reportText(line_.DOCUMENTO.view()); }}},
         .debits = [this] { return reportNumber(debits_); },
         .credits = [this] { return reportNumber(credits_); }});

    report::Band& band = r.addDetail("Linea", kLineHeight);
    const auto right = report::Align::Right;
    const int row = kReportRowHeight;
    addReportFields(
        band,
        {{"QMCH:CUENTA", 0, 0, 1000, "@s16", [this] { return reportText(line_.CUENTA.view()); }},
         {"CUE:NOMCUENTA", 1000, 0, 3000, "@s60", [this] { return Value(accountName_); }},
         {"QMCH:TIPO", 4000, 0, 300, "@s2", [this] { return reportText(line_.TIPO.view()); }},
         {"QMCH:PORCENTAJE", 4300, 0, 700, "@n6.2b",
          [this] { return reportNumber(line_.PORCENTAJE); }, right},
         {"QMCH:VALOR", 5000, 0, 1300, "@n-18.2", [this] { return reportNumber(line_.VALOR); },
          right},
         {"QMCH:VALORBASE", 6400, 0, 1400, "@n-18.2b",
          [this] { return reportNumber(line_.VALORBASE); }, right},
         {"QMCH:IDTERCERO", 0, row, 700, "@s10",
          [this] { return reportText(line_.IDTERCERO.view()); }},
         {"QMCH:CCOSTO", 700, row, 700, "@s10", [this] { return reportText(line_.CCOSTO.view()); }},
         {"QMCH:DPTO", 1400, row, 700, "@s10", [this] { return reportText(line_.DPTO.view()); }},
         {"QMCH:SUCURSAL", 2100, row, 700, "@s10",
          [this] { return reportText(line_.SUCURSAL.view()); }},
         {"QMCH:UBICACION", 2800, row, 700, "@s10",
          [this] { return reportText(line_.UBICACION.view()); }},
         {"QMCH:AREA", 3500, row, 700, "@s10", [this] { return reportText(line_.AREA.view()); }},
         {"QMCH:SECCION", 4200, row, 700, "@s10",
          [this] { return reportText(line_.SECCION.view()); }},
         {"QMCH:GRUPO", 4900, row, 700, "@s10", [this] { return reportText(line_.GRUPO.view()); }},
         {"QMCH:SUBGRUPO", 5600, row, 700, "@s10",
          [this] { return reportText(line_.SUBGRUPO.view()); }},
         {"QMCH:PRODUCTO", 6300, row, 700, "@s10",
          [this] { return reportText(line_.PRODUCTO.view()); }},
         {"QMCH:PROYECTO", 7000, row, 700, "@s10",
          [this] { return reportText(line_.PROYECTO.view()); }}},
        kStyle.lineTypeface);
  }

  // OrderPostingListener: the progress window and the bands.
  void restart(std::int64_t total) override { progress().restart(total); }
  bool row(std::string_view text) override { return progress().row(text); }
  bool cycle() override { return progress().cycle(); }
  void voucherShown(const QCIG_Record& order, std::string_view thirdParty) override {
    order_ = order;
    thirdParty_ = std::string(thirdParty);
    debits_ = 0;
    credits_ = 0;
  }
  void lineShown(const QMCH_Record& line) override {
    line_ = line;
    accountName_ = zunel::CUE.NOMCUENTA.clip();
    (oskov::isDebit(line.TIPO.view()) ? debits_ : credits_) += line.VALOR;
    engine().print("Linea");
  }

  std::string mode_;
  std::string title_;
  OrderQueue& orders_;
  OrderQueue given_;
  QCIG_Record order_;
  QMCH_Record line_;
  std::string thirdParty_;
  std::string accountName_;
  double debits_ = 0;
  double credits_ = 0;
};

}  // namespace
}  // namespace kerv::posting

void KERV_RPTPRECONTABLECIG(std::string_view mode, kerv::posting::OrderQueue& orders) {
  kerv::core::runProcedure<kerv::posting::RptPreContableCIG>(mode, orders);
}

KERV_EXPORT(KERV_RPTPRECONTABLECIG, "Kerv:RptPreContableCIG", "Contabilizacion de Comprobantes", 2,
            nullptr)
