/*
 * Shows an accounting policy, takes a new code and description, and has DuplicatePolicy make the
 * copy. The shared record buffer CUPC feeds the two display lines, so Ask reads the source policy
 * into it before the window runs and once more after it. Pressing the button copies, reports the
 * outcome through tell and posts the close of the window, all within TakeAccepted.
 */
#include "tools/win_pol_contable.h"

#include <string>

#include "core/exports.h"
#include "core/procedure.h"
#include "core/transaction_frame.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "tools/policy_copy.h"

namespace kerv::tools {
namespace {

using ui::Level;
using zunel::CUPC;

constexpr const char* kKey = "Kerv:WinPolContable";
constexpr const char* kTitle = "Duplicación de Politica Contable";

class WinPolContable : public core::Procedure {
 public:
  explicit WinPolContable(std::string_view policyCode)
      : Procedure(kKey, kTitle), source_(policyCode) {
    ui::Window& w = window();
    w.prompt("?PROMPT1", "Politica a Duplicar : ");
    w.string("?CUPC:POLCONTABLE", CUPC.POLCONTABLE, "@s16");
    w.string("?CUPC:DESCRIPCION", CUPC.DESCRIPCION, "@s45");
    w.entry("?LOC:POLCONTABLE", LOC.POLCONTABLE, "@s20").prompt("Politica Nueva :").secure();
    w.entry("?LOC:DESCRIPCION", LOC.DESCRIPCION, "@s45").prompt("Descripción :").secure();
    w.button("?Button1", "Duplicar", "Aceptar.ICO").secure();
    w.button("?Close", "Salir", "Exits.ico").secure();
  }

  // The window shows the source policy, and the caller gets it back in the buffer, which the
  // copy changed.
  Level Ask() override {
    readSource();
    const Level level = Procedure::Ask();
    readSource();
    return level;
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    // Both sides go through nameKey, so the mixed case of the literal does not matter.
    if (ui::nameKey(event().control) == ui::nameKey("?Button1")) {
      window().update();
      tell(DuplicatePolicy(source_, LOC.POLCONTABLE.clip(), LOC.DESCRIPCION.clip()));
      // Posted after every outcome, refusals included: a user who typed a code in use reads the
      // message and then has to open the window again.
      window().post(ui::Event::window(ui::EventKind::CloseWindow));
    }
    return level;
  }

 private:
  void readSource() {
    CUPC.clear();
    CUPC.COMPANIA = GLO::CIAUSR;
    CUPC.POLCONTABLE = source_;
    // A failed read could leave the key fields just set in the buffer; clearing it shows blank
    // lines instead of a code without a record.
    if (CUPC.get(CUPC.CUPCLLAVE) != 0) CUPC.clear();
  }

  void tell(const PolicyCopyResult& result) {
    switch (result.status) {
      // A successful copy closes the window without a message.
      case PolicyCopyStatus::Copied:
        return;
      case PolicyCopyStatus::BlankCode:
        ui::message("Digite el Codigo de la Politica Nueva", kTitle, ui::Icon::Exclamation);
        return;
      case PolicyCopyStatus::CodeInUse:
        ui::message("La Politica " + result.code + " ya Existe, no se Duplico", kTitle,
                    ui::Icon::Exclamation);
        return;
      case PolicyCopyStatus::SourceMissing:
        ui::message("Politica a Duplicar " + source_ + " no Encontrada", kTitle,
                    ui::Icon::Exclamation);
        return;
      case PolicyCopyStatus::Busy:
        ui::message(core::kProcessBusyText, core::kProcessBusyCaption, ui::Icon::Exclamation);
        return;
      case PolicyCopyStatus::Failed:
        ui::message("Politica no Duplicada: " + result.detail, kTitle, ui::Icon::Hand);
        return;
    }
  }

  // An own copy of the code, since the view passed to the constructor need not live as long as the
  // window.
  std::string source_;
  // Each text has one position more than its entry picture: 21 for @s20 and 46 for @s45.
  struct Locals {
    CText<21> POLCONTABLE;
    CText<46> DESCRIPCION;
  } LOC;
};

}  // namespace
}  // namespace kerv::tools

void KERV_WINPOLCONTABLE(std::string_view policyCode) {
  kerv::core::runProcedure<kerv::tools::WinPolContable>(policyCode);
}

// Started by the host with the code of the policy to copy.
KERV_EXPORT_TEXT(KERV_WINPOLCONTABLE, "Kerv:WinPolContable", "Duplicación de Politica Contable", 7,
                 [](const std::string& code) { KERV_WINPOLCONTABLE(code); })
