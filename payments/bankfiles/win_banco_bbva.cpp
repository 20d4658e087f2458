/*
 * Sets up the window for the BBVA transfer file and feeds its writer. Settings fill the output
 * path, office and trace switch, and the user can change the path by dialog before the run.
 * Writing looks up the company's own bank and branch and passes them on with the window's values.
 * With tracing on, a run that paid also traces the paying account's counter at the end.
 */
#include "payments/bankfiles/win_banco_bbva.h"

#include <optional>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "payments/bankfiles/bank_file_window.h"
#include "payments/bankfiles/bbva_file.h"
#include "platform/ui/front_end.h"

namespace kerv::payments {
namespace {

constexpr core::SystemVariable kComment{"GanN:Descrip", "Descripcion del Producto",
                                        core::kTextVariable, "Pago-Nomin"};
constexpr core::SystemVariable kOutput{"GanN:ouput", "Archivo salido Banco Ganadero",
                                       core::kTextVariable, "C:\\GANADERO.TXT"};
constexpr core::SystemVariable kOffice{"Cod:Ofi", "Código de la Oficina", core::kTextVariable,
                                       "0000"};

class WinBancoBBVA : public BankFileWindow {
 public:
  WinBancoBBVA() : BankFileWindow("Kerv:WinBancoBBVA", "Transferencia Banco BBVA") {
    declareBank();
    declareOutput();
    window().button("?LookupFile", "...").secure();
    declareDate("?LOC:FECHA", LOC.FECHA, "Fecha Dispersion :", "?BUTTON6");
    declareEntry("?LOC:COMENTARIO", COMENTARIO, "@s70", "Observación :");
    declareReplaceOption();
    declareRunButtons();
  }

 protected:
  void loadSettings() override {
    COMENTARIO = setting(kComment);
    GLO::OUPUT = setting(kOutput, "C:\\Ach.txt");
    GLO::OFICINA = setting(kOffice);
    // Any number other than zero turns tracing on, both in the writer and in the closing step.
    trace_ = core::readNumber({"BBVA:Debug", "debug BBVA", core::kNumericVariable, "0"}) != 0;
  }

  // The office and the comment may stay blank; only the output path and the date are required.
  bool requiredFilled() const override { return !GLO::OUPUT.blank() && LOC.FECHA > 0; }
  std::string nothingPaidText() const override { return "Enlace de BBVA no generado"; }

  void takeControl(const std::string& control) override {
    // Handles just the file button, which is declared in mixed case but compared here in capitals.
    if (control != "?LOOKUPFILE") return;
    Update();
    // The dialog opens on the current path, and the display afterwards shows the picked one.
    ui::FileDialog dialog{.title = "Buscar Directorio",
                          .mode = ui::FileDialog::Mode::Save,
                          .path = GLO::OUPUT.clip(),
                          .filters = {{"Todos los Archivos", "*.*"}, {"Archivos texto", "*.txt"}}};
    // A cancelled dialog keeps the path the window had.
    if (std::optional<std::string> picked = ui::pickFile(dialog)) GLO::OUPUT = *picked;
    window().display();
  }

  void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                    PayeeRefusals& refusals) override {
    // The buffer is cleared before the key is set, so nothing of an earlier company remains in it.
    zunel::EMP.clear();
    zunel::EMP.COMPANIA = GLO::CIAUSR;
    // A nonzero result means the company was not read; clearing again makes bank and branch reach
    // the writer as blanks instead of stopping the run.
    if (zunel::EMP.get(zunel::EMP.EMPLLAVE) != 0) zunel::EMP.clear();
    writeBbvaFile({LOC.FECHA, GLO::OFICINA.clip(), trace_, GLO::OUPUT.clip(),
                   zunel::EMP.BANCO.clip(), zunel::EMP.SUCURSAL.clip()},
                  payments, file, refusals, progress());
  }

  void finished(const BankFile& file, bool paid) override {
    // The base class finishes first, and the account is read after that, so the trace shows the
    // counter as stored at that point.
    BankFileWindow::finished(file, paid);
    if (!paid || !trace_) return;
    const PayingAccount& account = payingAccount();
    // The key is made of bank, branch and account together; all three must be set before the read.
    zunel::BCT.clear();
    zunel::BCT.BANCO = account.bank;
    zunel::BCT.SUCURSAL = account.branch;
    zunel::BCT.CTA_BCO = account.account;
    // Zero means the row was found. Otherwise the trace line is left out and nothing is reported.
    if (zunel::BCT.get(zunel::BCT.BCTLLAVE) == 0)
      traceBbva(" CONSECUTIVO BCT:CONSECUTIVOT " + std::to_string(zunel::BCT.CONSECUTIVOT));
  }

 private:
  kerv::Text<70> COMENTARIO;
  bool trace_ = false;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINBANCOBBVA() { kerv::core::runProcedure<kerv::payments::WinBancoBBVA>(); }

KERV_EXPORT(KERV_WINBANCOBBVA, "Kerv:WinBancoBBVA", "Transferencia Banco BBVA", 6,
            [] { KERV_WINBANCOBBVA(); })
