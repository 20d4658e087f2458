#include "payments/bankfiles/ach_window.h"

#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {
namespace {

constexpr core::SystemVariable kOutput{"BctAch:ouput", "Archivo salida para exportacion",
                                       core::kTextVariable, "a:\\Ach.txt"};
constexpr core::SystemVariable kClass{"BctAch:Clasetran", "Clase de Transaccion",
                                      core::kTextVariable, "225"};

}  // namespace

AchWindow::AchWindow(std::string key, std::string title, bool applicationChoice)
    : BankFileWindow(std::move(key), std::move(title)) {
  ui::Window& w = window();
  declareBank();
  declareOutput();
  declareDate("?LOC:FECHA", LOC.FECHA, "Fecha Transmicion :", "?BUTTON6");
  declareDate("?LOC:F_APLICA", LOC.F_APLICA, "Fecha Aplicacion :", "?BUTTON7");
  w.entry("?LOC:CLASE_TRAN", ACH.CLASE_TRAN, "@s3").prompt("Clase Transaccion :").secure();
  w.entry("?LOC:SECUENCIA", ACH.SECUENCIA, "@s1").prompt("Secuencia :").secure();
  w.entry("?LOC:CUENTA", LOC.CUENTA, "@s15").prompt("Cuenta a Debitar :").secure();
  w.entry("?LOC:TP_CUENTA", ACH.TP_CUENTA, "@s1").prompt("Tipo de Cuenta :").secure();
  w.entry("?LOC:EMPRESA", ACH.EMPRESA, "@s30").prompt("Empresa :").secure();
  w.entry("?LOC:NIT", ACH.NIT, "@s10").prompt("Nit :").secure();
  w.entry("?LOC:DESCRIPCION", ACH.DESCRIPCION, "@s10").prompt("Descripcion :").secure();
  if (applicationChoice)
    w.choice("?LOC:APLICACION", ACH.APLICACION, "Inmediata|#I|Medio Dia|#M|Noche|#N")
        .prompt("Aplicación :");
  declareReplaceOption();
  declareRunButtons();
}

void AchWindow::loadSettings() {
  GLO::OUPUT = core::readText(kOutput, 1);
  if (GLO::OUPUT.blank()) GLO::OUPUT = kOutput.defaultValue;
  const std::string company = GLO::EMPRESA.clip();
  ACH.EMPRESA =
      core::readText({"BctAch:Empresa", "Nombre de la Empresa", core::kTextVariable, company}, 1);
  if (ACH.EMPRESA.blank()) ACH.EMPRESA = left(company);
  const std::string nit = companyNitDigits();
  ACH.NIT = core::readText({"BctAch:Nit", "Nit de la Empresa", core::kTextVariable, nit}, 1);
  if (ACH.NIT.blank()) ACH.NIT = nit;
  ACH.CLASE_TRAN = core::readText(kClass, 1);
  if (ACH.CLASE_TRAN.blank()) ACH.CLASE_TRAN = kClass.defaultValue;
  ACH.DESCRIPCION = "PROVEEDORES";
  ACH.SECUENCIA = "A";
  ACH.APLICACION = "I";
}

bool AchWindow::requiredFilled() const {
  return !GLO::OUPUT.blank() && LOC.FECHA > 0 && LOC.F_APLICA > 0 && !LOC.CUENTA.blank() &&
         !ACH.EMPRESA.blank() && !ACH.NIT.blank() && !LOC.CDGACH.blank() &&
         !ACH.TP_CUENTA.blank() && !ACH.CLASE_TRAN.blank() && !ACH.SECUENCIA.blank() &&
         !ACH.DESCRIPCION.blank();
}

}  // namespace kerv::payments
