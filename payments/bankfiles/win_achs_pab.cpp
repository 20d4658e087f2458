/*
 * Adapts the shared ACH window to the PAB layout. Settings come from the base window except the
 * account type, which is constant here, and the writer gets them with the screen values as one
 * header.
 */
#include "payments/bankfiles/win_achs_pab.h"

#include <vector>

#include "core/exports.h"
#include "payments/bankfiles/ach_window.h"
#include "payments/bankfiles/pab_file.h"

namespace kerv::payments {
namespace {

class WinACHsPAB : public AchWindow {
 public:
  WinACHsPAB() : AchWindow("Kerv:WinACHsPAB", "Transferencia ACHs", true) {}

 protected:
  void loadSettings() override {
    AchWindow::loadSettings();
    // Assigned after the base call, so it replaces whatever account type was loaded; the paying
    // account's own type is not consulted.
    ACH.TP_CUENTA = "D";
  }

  void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                    PayeeRefusals& refusals) override {
    // Filled by position: the company follows the account type and precedes the dates, unlike in
    // the plain ACH header. It ends up in the reference field of each detail.
    const PabHeader header{ACH.NIT.clip(),
                           ACH.APLICACION.clip(),
                           ACH.CLASE_TRAN.clip(),
                           ACH.DESCRIPCION.clip(),
                           ACH.SECUENCIA.clip(),
                           LOC.CUENTA.clip(),
                           ACH.TP_CUENTA.clip(),
                           ACH.EMPRESA.clip(),
                           LOC.FECHA,
                           LOC.F_APLICA};
    writePabFile(header, payments, file, refusals, progress());
  }
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINACHSPAB() { kerv::core::runProcedure<kerv::payments::WinACHsPAB>(); }

KERV_EXPORT(KERV_WINACHSPAB, "Kerv:WinACHsPAB", "Transferencia ACHs", 6, [] { KERV_WINACHSPAB(); })
