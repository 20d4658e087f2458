/*
 * Runs a confirmation window that carries one order key from the host to the voucher printing. On
 * accepting, the order and then its third party are loaded into the shared CIG and PRO buffers,
 * the policy settings are read, and the first order line that can be used starts the print. Each
 * step that fails returns early, so the print step starts only with both records and the settings
 * in place. The buffers are how data reaches the printing, so the order of these steps matters.
 */
#include "payments/win_word.h"

#include "core/exports.h"
#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "outside/zunel/tables.h"
#include "payments/print_policies.h"
#include "platform/types/text.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

using namespace zunel;

constexpr const char* kKey = "Kerv:WinWord";

inline constexpr core::SystemVariable PLTWinWord{
    "CIG:PLTWinWord", "Politica para Interface Word Fiducias", core::kTextVariable, ""};

class WinWord : public core::Procedure {
 public:
  explicit WinWord(std::string orderKey)
      : Procedure(kKey, "Inferface Word"),
        orderKey_(std::move(orderKey)),
        print_(
            {.values = MergeValues::ByKind, .tellMissingPolicy = true, .itemsStatementName = ""}) {
    window().prompt("?PROMPT1", "Realizar Interface con Word ?");
    window().button("?Button2", "Aceptar", "Aceptar.ICO").secure();
    window().button("?Close", "Cancelar", "cancelar.ico").secure();
  }

 protected:
  void LoadWindow() override { policy_ = core::readText(PLTWinWord); }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) == ui::nameKey("?Button2")) {
      Update();
      RunWordInterface();
      // Posted whether the run printed or returned early, so accepting also ends the window after
      // a failure.
      window().post(ui::Event::window(ui::EventKind::CloseWindow));
    }
    return level;
  }

 private:
  void RunWordInterface() {
    // Replaces the value LoadWindow read, so the run uses what the variable gives at the moment of
    // accepting.
    policy_ = core::readText(PLTWinWord);
    CIG.clear();
    CIG.CNSCIG = orderKey_;
    if (CIG.get(CIG.CIGLLAVE0) != 0) return;
    PRO.clear();
    PRO.IDTERCERO = CIG.IDTERCERO.clip();
    if (PRO.get(PRO.PROLLAVE) != 0) {
      ui::message("Tercero " + CIG.IDTERCERO.clip() + " no Encontrado", "Revise",
                  ui::Icon::Information);
      return;
    }
    print_.LoadPolicySettings(policy_.view());
    // The settings must load without error before PrintVoucher is called; a nonzero error ends the
    // run with nothing printed.
    if (print_.settings().error != 0) return;
    PrintFirstLine();
  }

  // The document once, with the order's first line in the CIGD buffer.
  void PrintFirstLine() {
    core::SqlStatement lines("SELECT * FROM CIGD  WHERE CIGD.CNSCIG = ");
    lines.value(CIG.CNSCIG.view()).sql(" ORDER BY CIGD.CNSCIG,CIGD.CNSFCT");
    if (core::execute(CIGD, lines, core::namedStop("CIGD ")) != 0) return;
    // Lines whose order cannot be read are skipped, and the return after the first print leaves
    // CIGD on that line. An order with no lines prints nothing.
    while (CIGD.next() == 0) {
      CIG.clear();
      CIG.CNSCIG = CIGD.CNSCIG.clip();
      if (CIG.get(CIG.CIGLLAVE0) != 0) continue;
      print_.PrintVoucher();
      return;
    }
  }

  std::string orderKey_;
  CText<13> policy_;
  PolicyPrint print_;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINWORD(const std::string& orderKey) {
  // Only the first 40 characters of the key are kept; a shorter or empty text passes unchanged.
  kerv::core::runProcedure<kerv::payments::WinWord>(orderKey.substr(0, 40));
}

KERV_EXPORT_TEXT(KERV_WINWORD, "Kerv:WinWord", "Inferface Word", 6,
                 [](const std::string& text) { KERV_WINWORD(text); })
