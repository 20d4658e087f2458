#include "posting/order_posting_report.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/posting_report_styles.h"
#include "core/report_header.h"
#include "core/report_procedure.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::posting {
namespace {

using report::Value;

constexpr const core::PostingReportStyle& kStyle = core::kOrderPostingReport;
constexpr int kLineHeight = 281;
constexpr int kRowHeight = 140;

Value text(std::string_view s) { return Value(clip(s)); }
Value number(double v) { return Value(v); }

// One text or number field of a band: name, place, width, picture and value.
struct Field {
  const char* name;
  int x, y, width;
  const char* picture;
  report::Binding value;
  report::Align align = report::Align::Left;
};

void addFields(report::Band& band, std::vector<Field> fields) {
  for (Field& f : fields) {
    band.add(report::valueString(f.name, f.x, f.y, f.width, kRowHeight, f.picture,
                                 std::move(f.value), f.align));
  }
}

void addHeadings(report::Band& band, int y, std::vector<std::pair<int, const char*>> headings) {
  for (const auto& [x, heading] : headings)
    band.add(report::fixedText(x, y, 700, kRowHeight, heading));
}

class RptPreContableCIG : public core::ReportProcedure, private OrderPostingListener {
 public:
  RptPreContableCIG(std::string_view mode, OrderQueue& orders)
      : ReportProcedure(std::string(kStyle.key), kStyle.options()),
        mode_(clip(mode)),
        title_(kStyle.title(mode_.empty() ? '\0' : mode_.front())),
        orders_(orders) {
    if (mode_.size() > 1) title_ = kStyle.otherTitle;
    declareLayout();
  }

 protected:
  ui::Level ProcessRow() override {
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
    r.font.face = std::string(kStyle.reportTypeface);
    r.font.points = 7;
    r.headerAt = report::Point{344, 300};
    r.body = report::Rect{344, 1854, 7875, 8708};

    core::addCommonPageHeader(r.pageHeader, kStyle.header([this] { return Value(title_); }));
    const int headings = core::kCommonHeaderHeight;
    addHeadings(r.pageHeader, headings,
                {{0, "Comprobante"},
                 {900, "Tercero"},
                 {4200, "Documento"},
                 {5300, "Observaciones"},
                 {6400, "Base"}});
    addHeadings(r.pageHeader, headings + kRowHeight,
                {{0, "Cuenta"}, {4700, "Porcentaje"}, {5400, "Valor"}});
    addHeadings(r.pageHeader, headings + 2 * kRowHeight,
                {{0, "Tercero"},
                 {700, "Ccosto"},
                 {1400, "Depto"},
                 {2100, "Sucursal"},
                 {2800, "Ubicación"},
                 {3500, "Area"},
                 {4200, "Seccion"},
                 {4900, "Grupo"},
                 {5600, "SubGrupo"},
                 {6300, "Producto"},
                 {7000, "Proyecto"}});
    r.pageHeader.height = headings + 3 * kRowHeight;

    report::Break& voucher = r.addBreak("MCPCNS", [this] { return text(line_.MCPCNS.view()); });
    voucher.header.height = 180;
    addFields(voucher.header,
              {{"QCIG:N_CBTE", 0, 0, 900, "@s12", [this] { return text(order_.N_CBTE.view()); }},
               {"QCIG:FECHA", 900, 0, 700, "@d6.", [this] { return number(order_.FECHA); }},
               {"LOC:TERCERO", 1600, 0, 2600, "@s60", [this] { return Value(thirdParty_); }},
               {"QMCH:COMPROBANTE", 4200, 0, 500, "@s10",
                [this] { return text(line_.COMPROBANTE.view()); }},
               {"QMCH:DOCUMENTO", 4700, 0, 900, "@s15",
                [this] { return text(line_.DOCUMENTO.view()); }}});

    report::Band& band = r.addDetail("Linea", kLineHeight);
    const auto right = report::Align::Right;
    addFields(
        band,
        {{"QMCH:CUENTA", 0, 0, 1000, "@s16", [this] { return text(line_.CUENTA.view()); }},
         {"CUE:NOMCUENTA", 1000, 0, 3000, "@s60", [this] { return Value(accountName_); }},
         {"QMCH:TIPO", 4000, 0, 300, "@s2", [this] { return text(line_.TIPO.view()); }},
         {"QMCH:PORCENTAJE", 4300, 0, 700, "@n6.2b", [this] { return number(line_.PORCENTAJE); },
          right},
         {"QMCH:VALOR", 5000, 0, 1300, "@n-18.2", [this] { return number(line_.VALOR); }, right},
         {"QMCH:VALORBASE", 6400, 0, 1400, "@n-18.2b", [this] { return number(line_.VALORBASE); },
          right},
         {"QMCH:IDTERCERO", 0, kRowHeight, 700, "@s10",
          [this] { return text(line_.IDTERCERO.view()); }},
         {"QMCH:CCOSTO", 700, kRowHeight, 700, "@s10",
          [this] { return text(line_.CCOSTO.view()); }},
         {"QMCH:DPTO", 1400, kRowHeight, 700, "@s10", [this] { return text(line_.DPTO.view()); }},
         {"QMCH:SUCURSAL", 2100, kRowHeight, 700, "@s10",
          [this] { return text(line_.SUCURSAL.view()); }},
         {"QMCH:UBICACION", 2800, kRowHeight, 700, "@s10",
          [this] { return text(line_.UBICACION.view()); }},
         {"QMCH:AREA", 3500, kRowHeight, 700, "@s10", [this] { return text(line_.AREA.view()); }},
         {"QMCH:SECCION", 4200, kRowHeight, 700, "@s10",
          [this] { return text(line_.SECCION.view()); }},
         {"QMCH:GRUPO", 4900, kRowHeight, 700, "@s10", [this] { return text(line_.GRUPO.view()); }},
         {"QMCH:SUBGRUPO", 5600, kRowHeight, 700, "@s10",
          [this] { return text(line_.SUBGRUPO.view()); }},
         {"QMCH:PRODUCTO", 6300, kRowHeight, 700, "@s10",
          [this] { return text(line_.PRODUCTO.view()); }},
         {"QMCH:PROYECTO", 7000, kRowHeight, 700, "@s10",
          [this] { return text(line_.PROYECTO.view()); }}});

    voucher.footer.height = 200;
    voucher.footer.add(report::fixedText(3000, 20, 1100, kRowHeight, "Total Debitos :"));
    voucher.footer.add(report::valueString(
        "LOC:DEBITOS", 4100, 20, 1300, kRowHeight, "@n-18.2", [this] { return number(debits_); },
        right));
    voucher.footer.add(report::fixedText(5500, 20, 1100, kRowHeight, "Total Creditos :"));
    voucher.footer.add(report::valueString(
        "LOC:CREDITOS", 6500, 20, 1300, kRowHeight, "@n-18.2", [this] { return number(credits_); },
        right));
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
    (clip(line.TIPO.view()) == "DB" ? debits_ : credits_) += line.VALOR;
    engine().print("Linea");
  }

  std::string mode_;
  std::string title_;
  OrderQueue& orders_;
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
