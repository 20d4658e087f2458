/*
 * Makes the paying bank and company account current, picks the transfer layout from the bank's
 * description, runs that layout's window and turns its answer into go or stop. RouteBankFile()
 * fills the thread's BCO and BCT buffers first, because the choice reads BCO.DESCRIPCION and the
 * frame of the windows takes the paying account and ACH code from the same buffers. The window
 * answers through GLOBALRESPONSE, not through a return value.
 */
#include "payments/bank_routing.h"

#include <utility>

#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "payments/bankfiles/win_achs.h"
#include "payments/bankfiles/win_achs_pab.h"
#include "payments/bankfiles/win_banco_bbva.h"
#include "payments/bankfiles/win_banco_bogota.h"
#include "payments/bankfiles/win_conavi.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::payments {
namespace {

constexpr const char* kStoppedCaption = "Proceso no Continuado";

// Upper case without the accents of Spanish names ("Bogotá" reads "BOGOTA").
std::string foldedUpper(std::string_view text) {
  static const std::pair<std::string_view, char> kAccented[] = {
      {"á", 'A'}, {"é", 'E'}, {"í", 'I'}, {"ó", 'O'}, {"ú", 'U'}, {"ü", 'U'}, {"ñ", 'N'},
      {"Á", 'A'}, {"É", 'E'}, {"Í", 'I'}, {"Ó", 'O'}, {"Ú", 'U'}, {"Ü", 'U'}, {"Ñ", 'N'}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    // The accented letters are strings, not characters, because each takes two bytes in UTF-8: the
    // match covers the whole letter and i skips all of it. "Bogotá" becomes "BogotA" here and
    // "BOGOTA" after upper(). A byte that starts no listed letter is copied as it is.
    for (const auto& [accented, plain] : kAccented) {
      if (text.substr(i).starts_with(accented)) {
        out += plain;
        i += accented.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return upper(out);
}

}  // namespace

BankFileKind bankFileFor(std::string_view bankName, std::string_view tipBancolombia) {
  const std::string name = foldedUpper(bankName);
  if (name.find("CONAVI") != std::string::npos) return BankFileKind::Conavi;
  if (name.find("BOGOTA") != std::string::npos) return BankFileKind::Bogota;
  if (name.find("BBVA") != std::string::npos) return BankFileKind::Bbva;
  // Reached only when no name matched, so a Bogotá account stays Bogota even with the setting at
  // "PAB". "pab" selects Pab, "PABX" selects Ach.
  if (upper(clip(tipBancolombia.substr(0, 5))) == "PAB") return BankFileKind::Pab;
  return BankFileKind::Ach;
}

std::string readTipBancolombia() {
  // The default "SAP" is not "PAB", so with it a bank whose name matches nothing gets Ach.
  return core::readText({"Kerv:TipBancolombia", "Tipo de Transferencia Bancolombia",
                         core::kTextVariable, "SAP"})
      .substr(0, 5);
}

bool RouteBankFile(const BankFileRun& run) {
  zunel::BCO.clear();
  zunel::BCO.BANCO = clip(run.bank);
  if (zunel::BCO.get(zunel::BCO.BCOLLAVE) != 0) {
    ui::message("El banco " + clip(run.bank) + " no existe: no se genera la transferencia",
                kStoppedCaption, ui::Warning);
    return false;
  }
  zunel::BCT.clear();
  zunel::BCT.BANCO = clip(run.bank);
  zunel::BCT.SUCURSAL = clip(run.branch);
  zunel::BCT.CTA_BCO = clip(run.account);
  if (zunel::BCT.get(zunel::BCT.BCTLLAVE) != 0) {
    ui::message("La cuenta " + clip(run.account) + " del banco " + clip(run.bank) + " sucursal " +
                    clip(run.branch) + " no existe: no se genera la transferencia",
                kStoppedCaption, ui::Warning);
    return false;
  }
  switch (bankFileFor(zunel::BCO.DESCRIPCION.clip(), run.tipBancolombia)) {
    case BankFileKind::Conavi:
      KERV_WINCONAVI();
      break;
    case BankFileKind::Bogota:
      KERV_WINBANCOBOGOTA();
      break;
    case BankFileKind::Bbva:
      KERV_WINBANCOBBVA();
      break;
    case BankFileKind::Pab:
      KERV_WINACHSPAB();
      break;
    case BankFileKind::Ach:
      KERV_WINACHS();
      break;
  }
  // BankFileWindow::transfer() also answers completed when no order was paid by transfer, so true
  // does not prove that a file was written.
  if (GLOBALRESPONSE == ui::RequestCompleted) return true;
  ui::message("Cancelado en Transferencia ", kStoppedCaption, ui::Icon::Information);
  return false;
}

}  // namespace kerv::payments
