/*
 * Adapts the shared ACH window to the plain ACH transfer file. It adds an account type and two
 * switches to the settings the base window loads, then packs settings and screen values into a
 * header for the file writer. The switches are read in loadSettings and used in writeRecords, so
 * the settings have to be loaded before anything is written.
 */
#include "payments/bankfiles/win_achs.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/system_variables.h"
#include "outside/zunel/tables.h"
#include "payments/bankfiles/ach_file.h"
#include "payments/bankfiles/ach_window.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {
namespace {

constexpr core::SystemVariable kOtherLines{"BctAch:OtroDet", "Otro Detalle", core::kTextVariable,
                                           "N"};
constexpr core::SystemVariable kBranchCodes{"BctAch:AchSUC", "Buscar el ACH del banco desde la BCU",
                                            core::kTextVariable, "N"};

class WinACHs : public AchWindow {
 public:
  WinACHs() : AchWindow("Kerv:WinACHs", "Transferencia ACHs", false) {}

 protected:
  // Between the NIT and the transaction class: the account type of the paying account.
  void loadSettings() override {
    // The base settings load first, so the account type assigned below is the one that stands.
    AchWindow::loadSettings();
    // Comes from the BCT record as it stands in its buffer at this moment; a blank type becomes
    // "D".
    ACH.TP_CUENTA = zunel::BCT.TIPO_CTA.blank() ? std::string("D") : zunel::BCT.TIPO_CTA.clip();
    extraLines_ = setting(kOtherLines) == "S";
    // Upper-cased before the comparison, so "s" turns it on as well.
    branchCodes_ = upper(setting(kBranchCodes)) == "S";
  }

  void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                    PayeeRefusals& refusals) override {
    // The values are matched by position, and most are texts, so two swapped ones would still
    // compile.
    const AchHeader header{
        ACH.NIT.clip(),       ACH.EMPRESA.clip(), ACH.CLASE_TRAN.clip(), ACH.DESCRIPCION.clip(),
        ACH.SECUENCIA.clip(), LOC.CUENTA.clip(),  ACH.TP_CUENTA.clip(),  LOC.FECHA,
        LOC.F_APLICA,         extraLines_,        branchCodes_};
    writeAchFile(header, payments, file, refusals, progress());
  }

 private:
  bool extraLines_ = false;
  bool branchCodes_ = false;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINACHS() { kerv::core::runProcedure<kerv::payments::WinACHs>(); }

KERV_EXPORT(KERV_WINACHS, "Kerv:WinACHs", "Transferencia ACHs", 6, [] { KERV_WINACHS(); })
