#include "payments/bankfiles/win_conavi.h"

#include <cstdint>

#include "core/exports.h"
#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "payments/bankfiles/bank_codes.h"
#include "payments/bankfiles/bank_file_window.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

using enum FieldKind;

const RecordLayout kConaviControl{"CTL",
                                  189,
                                  {{1, 1, "TP_REG", Fixed, "0"},
                                   {2, 2, "VERSION", Fixed, "01"},
                                   {4, 3, "FORMATO", Fixed, "PPE"},
                                   {7, 4, "REGIONAL", Digits, "LOC:REGIONAL"},
                                   {11, 13, "INSTALACION", Text, "LOC:INSTALACION"},
                                   {24, 13, "NIT_EMPRESA", Text, "LOC:NIT"},
                                   {37, 6, "ENTIDAD_ORIG", Digits, "LOC:ENTIDAD_ORIG"},
                                   {43, 4, "OFICINA_ORIG", Digits, "LOC:OFICINA_ORIG"},
                                   {47, 11, "CUENTA_ORIG", Digits, "LOC:CTA_ORIG, characters 5-17"},
                                   {58, 6, "CUENTA_RELLENO", Fixed, ""},
                                   {64, 1, "TPCTA_ORIG", Digits, "LOC:TIPCTA_ORIG"},
                                   {65, 6, "NREG", Digits, "details written"},
                                   {71, 15, "VAL_ENT", Digits, "sum of the details' amounts"},
                                   {86, 2, "VAL_DEC", Fixed, "00"},
                                   {88, 100, "DESCRIPCION", Text, "LOC:DESCRIPCION"},
                                   {188, 2, "BLANCO", Fixed, ""}}};

const RecordLayout kConaviDetail{"DET",
                                 189,
                                 {{1, 1, "TP_REG", Fixed, "1"},
                                  {2, 6, "ENTIDAD", Digits, "BCO:CDGACH of PRO:BANCO"},
                                  {8, 21, "CUENTA", Text, "PRO:CUENTA"},
                                  {29, 1, "TIPOCTA", Text, "1 for D, 2 for S"},
                                  {30, 15, "VAL_ENT", Digits, "sum of the transfer lines"},
                                  {45, 2, "VAL_DEC", Fixed, "00"},
                                  {47, 6, "DETALLE", Digits, "invoice records of the order"},
                                  {53, 137, "BLANCO", Fixed, ""}}};

const RecordLayout kConaviInvoice{"DET2",
                                  189,
                                  {{1, 1, "TP_REG", Fixed, "2"},
                                   {2, 17, "DOCUMENTO", Text, "fact + CIGD:N_FACTURA"},
                                   {19, 1, "SIGNO", Fixed, "+"},
                                   {20, 15, "VAL_ENT", Digits, "CIGD:VALOR"},
                                   {35, 2, "VAL_DEC", Fixed, "00"},
                                   {37, 1, "SIGNO_D", Fixed, "-"},
                                   {38, 15, "VAL_ENT_D", Fixed, "000000000000000"},
                                   {53, 2, "VAL_DEC_D", Fixed, "00"},
                                   {55, 135, "BLANCO", Fixed, ""}}};

// The file's last record ends so, in place of CR LF.
constexpr std::string_view kLastRecordEnd = "  ";

}  // namespace

void writeConaviFile(const ConaviControl& control, const std::vector<OrderPayment>& payments,
                     BankFile& file, PayeeRefusals& refusals, const Progress& progress) {
  BankCodes codes;
  std::vector<FixedRecord> records;
  std::int64_t total = 0;
  std::size_t done = 0;
  for (const OrderPayment& p : payments) {
    if (progress) progress(++done, payments.size());
    const std::optional<std::string> entity = codes.achCode(p.payee.bank);
    if (!entity || entity->empty()) {
      refusals.add(p, "el banco del tercero (" + p.payee.bank + ") no tiene código de entidad");
      continue;
    }
    if (p.payee.account.empty()) {
      refusals.add(p, "el tercero no tiene cuenta");
      continue;
    }
    const std::string& kind = p.payee.accountKind;
    const std::int64_t amount = wholeUnits(p.amount);
    FixedRecord detail(kConaviDetail);
    detail.set("ENTIDAD", *entity).set("CUENTA", p.payee.account);
    detail.set("TIPOCTA", kind == "D" ? "1" : kind == "S" ? "2" : "");
    detail.set("VAL_ENT", amount).set("DETALLE", static_cast<std::int64_t>(p.lines.size()));
    std::vector<FixedRecord> invoices;
    std::string refused = detail.error();
    for (const PaidLine& line : p.lines) {
      FixedRecord invoice(kConaviInvoice);
      invoice.set("DOCUMENTO", "fact " + line.invoice).set("VAL_ENT", wholeUnits(line.value));
      if (refused.empty()) refused = invoice.error();
      invoices.push_back(std::move(invoice));
    }
    if (!refused.empty()) {
      refusals.add(p, refused);
      continue;
    }
    total += amount;
    records.push_back(std::move(detail));
    for (FixedRecord& invoice : invoices) records.push_back(std::move(invoice));
  }
  if (!refusals.empty()) return;
  std::string account = control.account.size() > 4 ? control.account.substr(4, 13) : "";
  FixedRecord ctl(kConaviControl);
  ctl.set("REGIONAL", control.region).set("INSTALACION", control.installation);
  ctl.set("NIT_EMPRESA", control.company).set("ENTIDAD_ORIG", control.entity);
  ctl.set("OFICINA_ORIG", control.office).set("CUENTA_ORIG", account);
  ctl.set("TPCTA_ORIG", control.accountKind);
  ctl.set("NREG", static_cast<std::int64_t>(payments.size())).set("VAL_ENT", total);
  ctl.set("DESCRIPCION", control.description);
  if (!ctl.ok()) {
    refusals.add(payments.front(), ctl.error());
    return;
  }
  file.add(ctl);
  for (std::size_t i = 0; i < records.size(); ++i)
    file.add(records[i], i + 1 == records.size() ? kLastRecordEnd : kLineEnd);
}

namespace {

constexpr const char* kCaption = "Formato Conavi";
constexpr const char* kDefaultFile = "A:\\PROVEED.FIL";

std::string setting(std::string_view id, std::string_view description,
                    std::string_view type = core::kTextVariable) {
  return core::readText({id, description, type, ""}, 1);
}

class WinConavi : public BankFileWindow {
 public:
  WinConavi() : BankFileWindow("Kerv:WinConavi", "Formato de Conavi") {
    ui::Window& w = window();
    w.sheet("?Sheet1");
    w.tab("?Tab:Datos", "Datos", "?Sheet1");
    w.entry("?LOC:REGIONAL", AVI.REGIONAL, "@s4")
        .prompt("Regional :")
        .inside("?Tab:Datos")
        .secure();
    w.entry("?LOC:INSTALACION", AVI.INSTALACION, "@s13")
        .prompt("Instalación :")
        .inside("?Tab:Datos")
        .secure();
    w.entry("?LOC:NIT", AVI.NIT, "@s13").prompt("Código Empresa :").inside("?Tab:Datos").secure();
    w.entry("?LOC:DESCRIPCION", AVI.DESCRIPCION, "@s100")
        .prompt("Descripción :")
        .inside("?Tab:Datos")
        .secure();
    w.entry("?LOC:ENTIDADG", AVI.ENTIDADG, "@s6").prompt("Entidad :").inside("?Tab:Datos").secure();
    w.choice("?LOC:TP_ENTIDAD", AVI.TP_ENTIDAD, "Global|Sucursal del Banco")
        .prompt("Entidad Seleccionada :")
        .inside("?Tab:Datos");
    w.entry("?LOC:ENTIDAD_ORIG", AVI.ENTIDAD_ORIG, "@s6")
        .prompt("Entidad Origen :")
        .inside("?Tab:Datos")
        .secure();
    w.entry("?LOC:OFICINA_ORIG", AVI.OFICINA_ORIG, "@s4")
        .prompt("Oficina Origen :")
        .inside("?Tab:Datos")
        .secure();
    w.entry("?LOC:CTA_ORIG", AVI.CTA_ORIG, "@s17")
        .prompt("Cuenta Origen :")
        .inside("?Tab:Datos")
        .secure();
    w.entry("?GLO:CONAVI", GLO::CONAVI, "@s255").prompt("Archivo :").inside("?Tab:Datos").secure();
    w.option("?LOC:TIPCTA_ORIG", "Tipo de Cuenta Origen ", AVI.TIPCTA_ORIG).inside("?Tab:Datos");
    w.radio("?LOC:TIPCTA_ORIG:1", "1- Corriente", "?LOC:TIPCTA_ORIG").value(std::string("1"));
    w.radio("?LOC:TIPCTA_ORIG:2", "2- Ahorro", "?LOC:TIPCTA_ORIG").value(std::string("2"));
    w.button("?BUTTON2", "Aceptar", "Aceptar.ICO").secure();
    w.button("?Close", "Cancelar", "cancelar.ico").secure();
    w.progress("?GLO:TREG").bind(GLO::TREG);
  }

 protected:
  void loadSettings() override {
    AVI.REGIONAL = setting("AVI:Regional", "Regional");
    AVI.INSTALACION = setting("AVI:Instalacion", "Instalacion");
    AVI.NIT = setting("AVI:CodEmpresa", "Nit");
    AVI.ENTIDADG = setting("AVI:Entidad", "Entidad");
    AVI.ENTIDAD_ORIG = setting("AVI:Entidad_Orig", "Entidad de Origen");
    AVI.OFICINA_ORIG = setting("AVI:Oficina", "Oficina de Origen");
    AVI.CTA_ORIG = setting("AVI:Cuenta", "Cuenta de Origen");
    // A description set for the installation prevails over the fixed text.
    AVI.DESCRIPCION = setting("AVI:Descripcion", "Descripcion");
    AVI.TIPCTA_ORIG = setting("AVI:Tipo_Cuenta", "Tipo Cuenta de origen", "");
    AVI.TP_ENTIDAD = "Global";
    if (AVI.DESCRIPCION.blank()) AVI.DESCRIPCION = "PAGO DE PROVEEDORES";
    GLO::CONAVI = kDefaultFile;
  }

  bool requiredFilled() const override {
    return !AVI.REGIONAL.blank() && !AVI.INSTALACION.blank() && !AVI.NIT.blank() &&
           !AVI.ENTIDAD_ORIG.blank() && !AVI.OFICINA_ORIG.blank() && !AVI.CTA_ORIG.blank() &&
           !AVI.ENTIDADG.blank() && !AVI.TIPCTA_ORIG.blank();
  }
  std::string requiredFocus() const override { return "?LOC:REGIONAL"; }
  std::string requiredText() const override { return "Diligencie Campos de Pantalla"; }
  ui::Icon requiredIcon() const override { return ui::Icon::Information; }
  std::string transferButton() const override { return "?BUTTON2"; }
  std::string suitePath() const override { return GLO::CONAVI.clip(); }
  bool replaceFile() const override { return true; }
  bool usesPayingAccount() const override { return false; }

  void finished(const BankFile&, bool paid) override {
    if (paid)
      ui::message("Proceso Realizado, Archivo " + GLO::CONAVI.clip(), kCaption,
                  ui::Icon::Information);
    else
      ui::message("Proceso No Realizado " + GLO::CONAVI.clip(), kCaption, ui::Icon::Question);
  }

  void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                    PayeeRefusals& refusals) override {
    const ConaviControl control{AVI.REGIONAL.clip(),     AVI.INSTALACION.clip(),
                                AVI.NIT.clip(),          AVI.DESCRIPCION.clip(),
                                AVI.ENTIDAD_ORIG.clip(), AVI.OFICINA_ORIG.clip(),
                                AVI.CTA_ORIG.clip(),     AVI.TIPCTA_ORIG.clip()};
    writeConaviFile(control, payments, file, refusals, progress());
  }

  void CleanUp() override {
    GLO::TREG = 0;
    GLO::CONAVI.clear();
  }

 private:
  struct {
    kerv::Text<4> REGIONAL;
    kerv::Text<13> INSTALACION;
    kerv::Text<13> NIT;
    kerv::Text<100> DESCRIPCION;
    kerv::Text<6> ENTIDADG;
    kerv::Text<20> TP_ENTIDAD;
    kerv::Text<6> ENTIDAD_ORIG;
    kerv::Text<4> OFICINA_ORIG;
    kerv::Text<17> CTA_ORIG;
    kerv::Text<1> TIPCTA_ORIG;
  } AVI;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINCONAVI() { kerv::core::runProcedure<kerv::payments::WinConavi>(); }

KERV_EXPORT(KERV_WINCONAVI, "Kerv:WinConavi", "Formato de Conavi", 6, [] { KERV_WINCONAVI(); })
