/*
 * Moves the pending lines of the marked orders to authorized, one unit of work per order, and
 * creates the bank movement where the payment form asks for it. Each order is loaded in the shared
 * CIG buffer, which the later steps read, and its lines are checked before anything is updated.
 * The form of the last line checked passes from the checks to the movement. An order that fails
 * does not stop the next ones; a unit that cannot start does. Collection orders are printed by
 * type after the loop, from the committed ones only.
 */
#include "orders/order_authorization.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/process_log.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "orders/order_keys.h"
#include "orders/order_states.h"
#include "outside/formats/format_library.h"
#include "outside/plimo/bank_movements.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::orders {
namespace {

using namespace zunel;

// The bank tables are named for every order, because whether a movement follows is known only once
// the lines have been read inside the unit.
const std::vector<std::string> kUnitTables = {"CIG", "CIGD", "CIGH", "MBC", "MBCD", "SBC"};

// Trims and folds to upper case, so a stored "s " compares equal to "S".
std::string clipped(std::string_view text) { return upper(clip(text)); }

// A committed collection order and its type, for the print after the run.
struct CommittedOrder {
  std::string key;
  std::string type;
};

class AuthorizationRun {
 public:
  // Both choices are fixed for the whole run: whether cash-like forms of kind 'O' ask for a
  // movement without their own mark, and whether the committed orders are printed at the end.
  explicit AuthorizationRun(std::string_view consignmentSetting)
      : consignAll_(clipped(consignmentSetting) == "S"),
        collectionRun_(clipped(GLO::CLASE_NOM.view()) == kCollectionClass) {}

  AuthorizationOutcome run(const AuthorizationQueue& orders) {
    std::unordered_set<std::string> seen;
    for (const AuthorizationEntry& entry : orders) {
      // An order handed twice is authorized once.
      if (!seen.insert(entry.CNSCIG.clip()).second) continue;
      core::UnitOfWork unit(error_);
      // Orders committed earlier stay committed. If the third of five cannot start, the outcome is
      // busy with two committed, and those two are still printed in a collection run.
      if (!unit.start(kUnitTables)) {
        outcome_.busy = true;
        break;
      }
      AuthorizeOrder(unit, entry);
      if (unit.finish()) {
        ++outcome_.committed;
        outcome_.committedKeys.push_back(entry.CNSCIG.clip());
        // The type is taken from the CIG buffer, so it must be copied before the next order is
        // loaded over it.
        committed_.push_back({entry.CNSCIG.clip(), CIG.TIPO.clip()});
      }
    }
    PrintCollectionOrders();
    return outcome_;
  }

 private:
  void AuthorizeOrder(core::UnitOfWork& unit, const AuthorizationEntry& entry) {
    CIG.clear();
    CIG.CNSCIG = entry.CNSCIG.clip();
    if (CIG.get(CIG.CIGLLAVE0) != 0) {
      unit.fail("ERROR ORDEN " + entry.N_ORDEN.clip() + " NO DEFINIDA");
      return;
    }
    core::SqlStatement query("SELECT * FROM CIGD WHERE CIGD.CNSCIG = ");
    query.value(CIG.CNSCIG.view()).sql(" AND ").sql("CIGD.ESTADO = ").value(kLinePending);
    if (unit.run(CIGD, query) != 0) return;
    std::vector<CIGD_Record> lines;
    while (CIGD.next() == 0) lines.push_back(CIGD.record());
    // Covers an order whose lines were authorized between the marking and this read; nothing is
    // updated for it.
    if (lines.empty()) {
      unit.fail(noPendingLineLine(CIG.N_ORDEN.view()));
      return;
    }
    bool lineFailure = false;
    for (const CIGD_Record& line : lines) {
      // The loop goes on after a bad line so that the other lines are checked too, and the user
      // can correct them together. The order is left only after the last one.
      if (!CheckOrderLine(unit, line)) lineFailure = true;
    }
    if (lineFailure) return;
    if (!MarkOrderLinesAuthorized(unit, static_cast<std::int64_t>(lines.size()))) return;
    // The last form checked decides for the order as a whole, which gets at most one call for a
    // movement however many lines it has.
    if (movementAsked(lastForm_)) CreateOrderBankMovement(unit);
  }

  // Whether the payment form of a line calls for the order's bank movement.
  bool movementAsked(const FPF_Record& form) const {
    // Kinds 'I' and 'M' ask for none. Kind 'O' asks when the run's setting is 'S' or the form
    // itself is marked for consignment. Any other kind, blank included, asks for one.
    const std::string kind = clipped(form.EGRESOBCO.view());
    if (kind == "I" || kind == "M") return false;
    if (kind == "O") return consignAll_ || clip(form.IND_CONSIGNACION.view()) == "1";
    return true;
  }

  bool CheckOrderLine(core::UnitOfWork& unit, const CIGD_Record& line) {
    FPF.clear();
    FPF.FORMAPAGO = line.FORMAPAGO.clip();
    if (FPF.get(FPF.FPFLLAVE) != 0) {
      unit.fail("ERROR EN FORMA DE PAGO " + line.FORMAPAGO.clip() + " NO DEFINIDA");
      return false;
    }
    lastForm_ = FPF.record();
    bool accountCheck = false;
    bool conceptCheck = false;
    ClassifyOrderLine(accountCheck, conceptCheck);
    int code = 0;
    if (accountCheck) {
      BCT.clear();
      BCT.BANCO = line.BANCO.clip();
      BCT.SUCURSAL = line.SUCURSAL.clip();
      BCT.CTA_BCO = line.CTA_BCO.clip();
      if (BCT.get(BCT.BCTLLAVE) != 0) code = 2;
    }
    // The concept code replaces the account code, so a line that fails both checks is reported
    // with the concept's message.
    if (conceptCheck) {
      CPB.clear();
      CPB.CPTBCO = FPF.CPTBCO;
      if (CPB.get(CPB.CPBLLAVE) != 0) code = 4;
    }
    if (code == 2) unit.fail("ERROR BANCO NO UBICADO PARA NRO DE ORDEN " + CIG.N_ORDEN.clip());
    if (code == 4) {
      unit.fail("ERROR CONCEPTO DE BANCO NO DEFINIDO, REVISE FORMA DE PAGO " +
                FPF.FORMAPAGO.clip());
    }
    return code == 0;
  }

  // Which checks the line in the FPF buffer gets. A form of kind 'O' that will ask for a bank
  // movement of a payment order gets both, so that no movement names an unchecked account.
  void ClassifyOrderLine(bool& accountCheck, bool& conceptCheck) const {
    const std::string kind = clipped(FPF.EGRESOBCO.view());
    const bool consignment = clip(FPF.IND_CONSIGNACION.view()) == "1";
    if (kind == "I" || kind == "M") return;
    // The checks follow the movement: with the setting 'S' an unmarked 'O' form of a payment order
    // is checked for both account and concept; with another setting no movement follows and
    // neither is checked.
    if (kind == "O" && !consignment) {
      accountCheck = conceptCheck = consignAll_ && !collectionOrder();
      return;
    }
    // Outside a payment run the concept is looked up for every form that gets this far, the
    // account only for forms marked for consignment.
    if (clipped(GLO::CLASE_NOM.view()) != kPaymentClass) {
      accountCheck = consignment;
      conceptCheck = true;
      return;
    }
    const std::string paymentClass = clipped(FPF.CLASEPAGO.view());
    if (paymentClass == "CO") return;
    // An 'O' form that gets here is marked for consignment, as the unmarked ones returned above.
    // In a payment run, class "CH" or kind 'T' or 'C' gets both checks, and so does 'O' unless the
    // order is a collection.
    accountCheck = conceptCheck =
        paymentClass == "CH" || kind == "T" || kind == "C" || (kind == "O" && !collectionOrder());
  }

  // Looks at the class of the order itself, while `collectionRun_` holds the class of the run.
  bool collectionOrder() const { return clipped(CIG.CLASE.view()) == kCollectionClass; }

  // Every pending line of the order to authorized; each must still be pending.
  bool MarkOrderLinesAuthorized(core::UnitOfWork& unit, std::int64_t pendingLines) {
    core::SqlStatement update("UPDATE CIGD SET ESTADO = ");
    update.value(kLineAuthorized).sql(" FROM CIGD,CIG WHERE ").sql("CIG.CNSCIG = CIGD.CNSCIG AND ");
    update.sql("CIG.CNSCIG = ").value(CIG.CNSCIG.view()).sql(" AND ");
    update.sql("CIGD.ESTADO = ").value(kLinePending);
    if (unit.run(CIGD, update) != 0) return false;
    // The update must reach exactly the lines that were checked. With 3 read and 2 changed,
    // someone else took one meanwhile and the order fails. The count belongs to the last
    // statement, so no other may come between.
    if (data::connection().changes() != pendingLines) {
      unit.fail(noPendingLineLine(CIG.N_ORDEN.view()));
      return false;
    }
    return true;
  }

  void CreateOrderBankMovement(core::UnitOfWork& unit) {
    // A collection order is authorized without a movement; this is not a failure.
    if (collectionOrder()) return;
    // CREAR_MBC is given no order or form, so the deciding form is put back in the FPF buffer and
    // the order must still be in CIG.
    FPF.record() = lastForm_;
    if (plimo::CREAR_MBC("1", 0, bankMovementKeys()) != 0) {
      unit.fail("ERROR AL CREAR EL MOVIMIENTO BANCARIO DE LA ORDEN " + CIG.N_ORDEN.clip());
    }
  }

  // One print per order type, with the committed orders of that type only.
  void PrintCollectionOrders() {
    if (!collectionRun_ || committed_.empty()) return;
    std::vector<std::string> types;
    // Types keep the order in which they first appear: committed orders of types B, A, B give one
    // print of B with two orders, then one of A.
    for (const CommittedOrder& order : committed_) {
      if (std::find(types.begin(), types.end(), order.type) == types.end()) {
        types.push_back(order.type);
      }
    }
    for (const std::string& type : types) PrintOrdersOfType(type);
  }

  void PrintOrdersOfType(const std::string& type) {
    TDR.clear();
    TDR.CLASE = GLO::CLASE_NOM.clip();
    TDR.TIPO = type;
    if (TDR.get(TDR.TDRLLAVE) != 0) {
      log("TIPO DE ORDEN " + type + " NO ENCONTRADO");
      // A type that cannot be printed is logged and left; the prints of the other types go on.
      return;
    }
    // Only the first 20 characters of the format field count as the name.
    const std::string name = TDR.FMTO_CIG.clip().substr(0, 20);
    if (clip(name).empty()) {
      log("FORMATO NO DEFINIDO EN TIPO DE ORDEN " + type);
      return;
    }
    Queue<GLO::QGCIG_Record> selected;
    for (const CommittedOrder& order : committed_) {
      if (order.type != type) continue;
      selected.clear();
      selected.buffer().CNSCIG = order.key;
      selected.add();
    }
    formats::FormatCall call;
    {
      // The inner block ends the hand-over as soon as the format call returns, before its outcome
      // is looked at.
      SelectedOrdersHandOver handOver(selected);
      GLO::STRING99 = "0";
      call = formats::callFormatLibrary(name);
    }
    // Whatever the outcome, the orders are already committed, so a failed print leaves just a log
    // line.
    switch (call.outcome) {
      case formats::FormatOutcome::Called:
        break;
      case formats::FormatOutcome::RefusedName:
        log("FORMATO " + clip(name) + " NO VALIDO EN TIPO DE ORDEN " + type);
        break;
      case formats::FormatOutcome::MissingFile:
        log("EL DLL " + call.file + " no existe");
        break;
      case formats::FormatOutcome::NotLoadable:
        log("EL DLL " + call.file + " no se pudo cargar " + call.detail);
        break;
    }
  }

  void log(std::string_view line) { core::writeProcessLog(line, printError_); }

  const bool consignAll_;
  const bool collectionRun_;
  std::uint8_t error_ = 0;
  // The prints have their own flag, so their log lines leave the one shared by the units of work
  // alone.
  std::uint8_t printError_ = 0;
  FPF_Record lastForm_{};
  std::vector<CommittedOrder> committed_;
  AuthorizationOutcome outcome_;
};

}  // namespace

// Used both when no pending line is found and when the update reaches fewer or more lines than
// were read.
std::string noPendingLineLine(std::string_view orderNumber) {
  return "ORDEN " + clip(orderNumber) + " SIN LINEAS PENDIENTES, YA AUTORIZADA";
}

AuthorizationOutcome AuthorizeMarkedOrders(const AuthorizationQueue& orders,
                                           std::string_view consignmentSetting) {
  return AuthorizationRun(consignmentSetting).run(orders);
}

// Resets the process log before asking, so a refusal shows only its own line. After a yes the log
// is left empty for the run that follows. No is the default answer.
bool ConfirmAuthorization() {
  core::ResetProcessLog();
  if (ui::message(
          "Se va a Iniciar el proceso de Autorizacion.|Si continua no lo puede Cancelar en el "
          "Informe| Desea Continuar ?",
          "Confirme", ui::Warning, ui::Yes | ui::No, ui::No) == ui::Yes) {
    return true;
  }
  ui::message("Para el proceso de Autorizacion", "Proceso No continuado", ui::Icon::Question,
              ui::OK);
  std::uint8_t flag = 0;
  core::writeProcessLog("El proceso de Autorizacion No SE continuo", flag);
  core::ShowProcessLog();
  return false;
}

}  // namespace kerv::orders
