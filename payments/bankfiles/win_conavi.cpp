/*
 * Collects the data of a Conavi transfer file on one screen and hands it to writeConaviFile. The
 * constructor ties the screen fields to members of AVI and to globals in GLO, loadSettings puts
 * the starting values in those same places, and requiredFilled and writeRecords read them back, so
 * an edit made on screen takes the place of the setting. BankFileWindow drives the steps through
 * the overrides. The file path, GLO::CONAVI, and the progress count, GLO::TREG, are globals rather
 * than members, which is why CleanUp resets them.
 */
#include "payments/bankfiles/win_conavi.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "outside/zunel/globals.h"
#include "payments/bankfiles/bank_file_window.h"
#include "payments/bankfiles/conavi_file.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

constexpr const char* kCaption = "Formato Conavi";
constexpr const char* kDefaultFile = "A:\\PROVEED.FIL";
constexpr const char* kData = "?Tab:Datos";

class WinConavi : public BankFileWindow {
 public:
  WinConavi() : BankFileWindow("Kerv:WinConavi", "Formato de Conavi") {
    window().sheet("?Sheet1");
    window().tab(kData, "Datos", "?Sheet1");
    // Each picture has the same length as the AVI field behind it, for example "@s13" for the
    // Text<13> of NIT. Change the two together, or the screen and the field disagree on how much
    // text fits.
    declareEntry("?LOC:REGIONAL", AVI.REGIONAL, "@s4", "Regional :").inside(kData);
    declareEntry("?LOC:INSTALACION", AVI.INSTALACION, "@s13", "Instalación :").inside(kData);
    declareEntry("?LOC:NIT", AVI.NIT, "@s13", "Código Empresa :").inside(kData);
    declareEntry("?LOC:DESCRIPCION", AVI.DESCRIPCION, "@s100", "Descripción :").inside(kData);
    declareEntry("?LOC:ENTIDADG", AVI.ENTIDADG, "@s6", "Entidad :").inside(kData);
    window()
        .choice("?LOC:TP_ENTIDAD", AVI.TP_ENTIDAD, "Global|Sucursal del Banco")
        .prompt("Entidad Seleccionada :")
        .inside(kData);
    declareEntry("?LOC:ENTIDAD_ORIG", AVI.ENTIDAD_ORIG, "@s6", "Entidad Origen :").inside(kData);
    declareEntry("?LOC:OFICINA_ORIG", AVI.OFICINA_ORIG, "@s4", "Oficina Origen :").inside(kData);
    declareEntry("?LOC:CTA_ORIG", AVI.CTA_ORIG, "@s17", "Cuenta Origen :").inside(kData);
    declareEntry("?GLO:CONAVI", GLO::CONAVI, "@s255", "Archivo :").inside(kData);
    // Both options store a single character, "1" or "2", which is all that TIPCTA_ORIG can hold.
    declareOption("?LOC:TIPCTA_ORIG", "Tipo de Cuenta Origen ", AVI.TIPCTA_ORIG,
                  {{"1", "1- Corriente", "1"}, {"2", "2- Ahorro", "2"}})
        .inside(kData);
    window().button("?BUTTON2", "Aceptar", "Aceptar.ICO").secure();
    window().button("?Close", "Cancelar", "cancelar.ico").secure();
    window().progress("?GLO:TREG").bind(GLO::TREG);
  }

 protected:
  void loadSettings() override {
    AVI.REGIONAL = textSetting("AVI:Regional", "Regional");
    AVI.INSTALACION = textSetting("AVI:Instalacion", "Instalacion");
    AVI.NIT = textSetting("AVI:CodEmpresa", "Nit");
    AVI.ENTIDADG = textSetting("AVI:Entidad", "Entidad");
    AVI.ENTIDAD_ORIG = textSetting("AVI:Entidad_Orig", "Entidad de Origen");
    AVI.OFICINA_ORIG = textSetting("AVI:Oficina", "Oficina de Origen");
    AVI.CTA_ORIG = textSetting("AVI:Cuenta", "Cuenta de Origen");
    // A description set for the installation prevails over the fixed text.
    AVI.DESCRIPCION = textSetting("AVI:Descripcion", "Descripcion", "PAGO DE PROVEEDORES");
    AVI.TIPCTA_ORIG = setting({"AVI:Tipo_Cuenta", "Tipo Cuenta de origen", "", ""});
    // This must be spelled as in the choice list of the constructor, "Global|Sucursal del Banco",
    // to start on its first entry.
    AVI.TP_ENTIDAD = "Global";
    // The path starts from the default at every load, since CleanUp empties the global.
    GLO::CONAVI = kDefaultFile;
  }

  // The description and the file path are not tested here, so leaving either blank does not make
  // this check fail.
  bool requiredFilled() const override {
    return !AVI.REGIONAL.blank() && !AVI.INSTALACION.blank() && !AVI.NIT.blank() &&
           !AVI.ENTIDAD_ORIG.blank() && !AVI.OFICINA_ORIG.blank() && !AVI.CTA_ORIG.blank() &&
           !AVI.ENTIDADG.blank() && !AVI.TIPCTA_ORIG.blank();
  }
  std::string requiredFocus() const override { return "?LOC:REGIONAL"; }
  std::string requiredText() const override { return "Diligencie Campos de Pantalla"; }
  ui::Icon requiredIcon() const override { return ui::Icon::Information; }
  std::string transferButton() const override { return "?BUTTON2"; }
  // Read from the global at the time of the call, so a path typed into the "Archivo :" entry is
  // the one used.
  std::string suitePath() const override { return GLO::CONAVI.clip(); }
  bool replaceFile() const override { return true; }
  bool usesPayingAccount() const override { return false; }

  // Both messages name the file from GLO::CONAVI, so this has to run before CleanUp clears it.
  void finished(const BankFile&, bool paid) override {
    if (paid)
      ui::message("Proceso Realizado, Archivo " + GLO::CONAVI.clip(), kCaption,
                  ui::Icon::Information);
    else
      ui::message("Proceso No Realizado " + GLO::CONAVI.clip(), kCaption, ui::Icon::Question);
  }

  void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                    PayeeRefusals& refusals) override {
    // The braces fill ConaviControl by position, so this order must follow the order of its
    // fields. The values are clipped copies of the screen fields.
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

// The procedure name and title repeat those given to the constructor; keep both places the same.
KERV_EXPORT(KERV_WINCONAVI, "Kerv:WinConavi", "Formato de Conavi", 6, [] { KERV_WINCONAVI(); })
