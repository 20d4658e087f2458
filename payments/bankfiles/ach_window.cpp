/*
 * Sets up the fields the ACH layouts share, fills them from stored settings or company data, and
 * decides whether a transfer may start. The constructor only declares controls bound to LOC, ACH
 * and GLO variables; BankFileWindow::LoadWindow() later calls loadSettings() to give them values,
 * and transfer() calls requiredFilled() after taking over what the user typed.
 */
#include "payments/bankfiles/ach_window.h"

#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {
namespace {

// Only settings with a fixed default can be constants; those for company and NIT are built in
// loadSettings(), because their defaults come from the running company.
constexpr core::SystemVariable kOutput{"BctAch:ouput", "Archivo salida para exportacion",
                                       core::kTextVariable, "a:\\Ach.txt"};
constexpr core::SystemVariable kClass{"BctAch:Clasetran", "Clase de Transaccion",
                                      core::kTextVariable, "225"};

}  // namespace

AchWindow::AchWindow(std::string key, std::string title, bool applicationChoice)
    : BankFileWindow(std::move(key), std::move(title)) {
  declareBank();
  declareOutput();
  declareDate("?LOC:FECHA", LOC.FECHA, "Fecha Transmicion :", "?BUTTON6");
  declareDate("?LOC:F_APLICA", LOC.F_APLICA, "Fecha Aplicacion :", "?BUTTON7");
  declareEntry("?LOC:CLASE_TRAN", ACH.CLASE_TRAN, "@s3", "Clase Transaccion :");
  declareEntry("?LOC:SECUENCIA", ACH.SECUENCIA, "@s1", "Secuencia :");
  declareEntry("?LOC:CUENTA", LOC.CUENTA, "@s15", "Cuenta a Debitar :");
  declareEntry("?LOC:TP_CUENTA", ACH.TP_CUENTA, "@s1", "Tipo de Cuenta :");
  declareEntry("?LOC:EMPRESA", ACH.EMPRESA, "@s30", "Empresa :");
  declareEntry("?LOC:NIT", ACH.NIT, "@s10", "Nit :");
  declareEntry("?LOC:DESCRIPCION", ACH.DESCRIPCION, "@s10", "Descripcion :");
  if (applicationChoice)
    window()
        .choice("?LOC:APLICACION", ACH.APLICACION, "Inmediata|#I|Medio Dia|#M|Noche|#N")
        .prompt("Aplicación :");
  declareReplaceOption();
  declareRunButtons();
}

void AchWindow::loadSettings() {
  GLO::OUPUT = setting(kOutput, kOutput.defaultValue);
  const std::string company = GLO::EMPRESA.clip();
  // The company name serves twice: as the variable's default and as the value used when the stored
  // setting is blank.
  ACH.EMPRESA = setting({"BctAch:Empresa", "Nombre de la Empresa", core::kTextVariable, company},
                        left(company));
  // All digits are kept, the one after the hyphen too: "900123456-7" gives "9001234567", which
  // just fills the ten places of NIT.
  const std::string nit = companyNitDigits();
  ACH.NIT = setting({"BctAch:Nit", "Nit de la Empresa", core::kTextVariable, nit}, nit);
  ACH.CLASE_TRAN = setting(kClass, kClass.defaultValue);
  ACH.DESCRIPCION = "PROVEEDORES";
  ACH.SECUENCIA = "A";
  ACH.APLICACION = "I";
}

// A date of 0 counts as missing. TP_CUENTA is tested although loadSettings() leaves it blank, so
// the layout or the user must supply it before a transfer can start. APLICACION is not tested,
// since only one form of the window shows it.
bool AchWindow::requiredFilled() const {
  return !GLO::OUPUT.blank() && LOC.FECHA > 0 && LOC.F_APLICA > 0 && !LOC.CUENTA.blank() &&
         !ACH.EMPRESA.blank() && !ACH.NIT.blank() && !LOC.CDGACH.blank() &&
         !ACH.TP_CUENTA.blank() && !ACH.CLASE_TRAN.blank() && !ACH.SECUENCIA.blank() &&
         !ACH.DESCRIPCION.blank();
}

}  // namespace kerv::payments
