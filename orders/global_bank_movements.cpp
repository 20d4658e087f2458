/*
 * Gives waiting global orders their bank movements, one unit of work per order. A quick count ends
 * the run early when nothing waits; otherwise the orders are listed and a GlobalMovement handles
 * each. It reads the waiting lines, lets their payment forms decide whether a movement is needed,
 * adds the header and its lines if so, and links the CIGD lines to the key. The table records are
 * shared globals, so each is cleared and filled just before use.
 */
#include "orders/global_bank_movements.h"

#include <string>
#include <vector>

#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "orders/order_keys.h"
#include "orders/order_states.h"
#include "outside/plimo/bank_movements.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace kerv::orders {
namespace {

using namespace zunel;

const std::vector<std::string> kUnitTables = {"MBC", "MBCD", "CIGD"};

struct GlobalOrder {
  std::string key;
  std::string beneficiary;
  double value = 0;
};

// The lines of a global order waiting for their bank movement: authorized, unposted, none.
void waitingLines(core::SqlStatement& q) {
  q.sql(" AND ").sql("CIGD.ESTADO = ").value(kLineAuthorized);
  q.sql(" AND ").sql("CIGD.TABLA = ").value("");
  q.sql(" AND ").sql("CIGD.MCPCNS = ").value("");
}

// A wider test than globalOrders, as it looks at neither the company nor CIGT.ESTADO; a true
// answer can still be followed by an empty listing.
bool anyCandidate() {
  core::SqlStatement q(
      "SELECT COUNT(*) FROM CIGD INNER JOIN CIGT ON CIGD.CNSCIGT = CIGT.CNSCIGT AND CIGT.CLASE = ");
  q.value(GLO::CLASE.view());
  q.sql(" AND ").sql("CIGT.ORIGEN = ").value(kCommitmentOrigin);
  waitingLines(q);
  // When the count itself fails the answer is true, so the run goes on to the listing.
  if (core::send(WDUM, q) != 0 || WDUM.next() != 0) return true;  // the listing will tell
  return std::atoi(WDUM.C1.clip().c_str()) > 0;
}

std::vector<GlobalOrder> globalOrders() {
  core::SqlStatement q(
      "SELECT CIGT.CNSCIGT,CIGT.IDTERCERO,CIGT.VALOR FROM CIGT,CIGD WHERE CIGT.CNSCIGT = "
      "CIGD.CNSCIGT AND CIGT.COMPANIA = ");
  q.value(GLO::CIAUSR.view());
  q.sql(" AND ").sql("CIGT.CLASE = ").value(GLO::CLASE.view());
  q.sql(" AND ").sql("CIGT.ORIGEN = ").value(kCommitmentOrigin);
  q.sql(" AND ").sql("CIGT.ESTADO = ").value(kGlobalGenerated);
  waitingLines(q);
  // The join yields a row per waiting line; grouping brings a global order with three such lines
  // back to one entry.
  q.sql(" GROUP BY CIGT.CNSCIGT,CIGT.IDTERCERO,CIGT.VALOR ORDER BY CIGT.CNSCIGT");
  std::vector<GlobalOrder> found;
  if (core::send(WQBS, q) != 0) return found;
  // The list is read to its end before any order is handled, since handling changes the CIGD
  // columns it filters on.
  while (WQBS.next() == 0) {
    found.push_back({WQBS.C1.clip(), WQBS.C2.clip(), std::atof(WQBS.C3.clip().c_str())});
  }
  return found;
}

class GlobalMovement {
 public:
  GlobalMovement(const GlobalOrder& order, bool roundToUnits)
      : order_(order), roundToUnits_(roundToUnits) {}

  // False, with the reason, when the global order gets nothing in this run.
  bool make(core::UnitOfWork& unit, bool& headerAdded) {
    core::SqlStatement q("SELECT * FROM CIGD WHERE CIGD.CNSCIGT = ");
    q.value(order_.key);
    waitingLines(q);
    q.sql(" ORDER BY CIGD.IDFILA");
    // All lines are copied out before the first is linked, because LinkLine fills the TABLA that
    // this query requires to be blank.
    if (unit.run(CIGD, q) != 0) return false;
    while (CIGD.next() == 0) lines_.push_back(CIGD.record());
    // No line is left when another run handled the order after it was listed.
    if (lines_.empty()) return false;
    if (!Classify(unit)) return false;
    std::string key;
    if (withMovement_) {
      FillHeader(lines_.front());
      if (bankMovementKeys()(
              [](const std::string& k) {
                MBC.CNSMBC = k;
                return MBC.add();
              },
              &key) != 0) {
        unit.fail("INSERT MBC GLOBAL " + order_.key + " " + data::lastError().driverMessage);
        return false;
      }
      headerAdded = true;
    } else {
      key = unusedMovementKey();
    }
    int item = 0;
    // Items count from 1 in IDFILA order; without a movement no item is added, yet each line is
    // still linked.
    for (const CIGD_Record& line : lines_) {
      if (withMovement_ && !AddLine(unit, key, ++item, line)) return false;
      if (!LinkLine(unit, key, line)) return false;
    }
    return true;
  }

 private:
  // A key that names no movement: the lines of a global order without one are marked handled.
  static std::string unusedMovementKey() {
    std::string key;
    // The add function answers 0 without inserting, so the key is accepted and no MBC row exists
    // for it.
    bankMovementKeys()([](const std::string&) { return 0; }, &key);
    return key;
  }

  // What the lines ask: the last classified line decides; a failed account or concept check
  // leaves the whole global order for the next run.
  bool Classify(core::UnitOfWork& unit) {
    // Once false it stays false, so one bad account or concept stops the order even when later
    // lines pass.
    bool ok = true;
    for (const CIGD_Record& line : lines_) {
      FPF.clear();
      FPF.FORMAPAGO = line.FORMAPAGO.clip();
      if (FPF.get(FPF.FPFLLAVE) != 0) continue;
      std::string kind = upper(clip(FPF.EGRESOBCO.view()));
      const std::string paymentClass = upper(clip(FPF.CLASEPAGO.view()));
      // The payment class overrides the form's kind: a form of kind "T" and class "CO" ends blank
      // and asks for no movement, while class "CH" becomes "C". Kind "O" asks for a movement
      // without the account and concept checks.
      if (paymentClass == "CO") kind = "";
      if (paymentClass == "CH") kind = "C";
      const bool bankKind = kind == "C" || kind == "T";
      if (bankKind) {
        BCT.clear();
        BCT.BANCO = line.BANCO.clip();
        BCT.SUCURSAL = line.SUCURSAL.clip();
        BCT.CTA_BCO = line.CTA_BCO.clip();
        CPB.clear();
        CPB.CPTBCO = FPF.CPTBCO;
        if (BCT.get(BCT.BCTLLAVE) != 0 || CPB.get(CPB.CPBLLAVE) != 0) ok = false;
      }
      withMovement_ = bankKind || kind == "O";
      form_ = FPF.record();
    }
    if (!ok) {
      unit.fail("ERROR BANCO O CONCEPTO NO UBICADO PARA ORDEN GLOBAL " + order_.key);
    }
    return ok;
  }

  // Header and line amounts both pass through here, so they follow the same rounding choice.
  double value(double v) const { return plimo::movementValue(v, roundToUnits_); }

  void FillHeader(const CIGD_Record& first) {
    // A date of 0 in GLO::F_I means none was given, and today is used.
    const Date day = GLO::F_I > 0 ? GLO::F_I : today();
    plimo::fillMovementHeader(
        {first, form_, value(order_.value), day, "CIGT", order_.key, order_.beneficiary});
  }

  bool AddLine(core::UnitOfWork& unit, const std::string& key, int item, const CIGD_Record& line) {
    // The third party on a movement line is that of the line's own order, while the header carries
    // the global order's.
    CIG.clear();
    CIG.CNSCIG = line.CNSCIG.clip();
    CIG.get(CIG.CIGLLAVE0);
    MBCD.clear();
    MBCD.CNSMBC = key;
    MBCD.ITEM = std::to_string(item);
    MBCD.CONCEPTO = form_.CPTBCO;
    MBCD.VALOR = value(line.VALOR);
    MBCD.DB_CR = form_.DB_CR;
    MBCD.DOCUMENTO = line.N_FACTURA;
    MBCD.IDTERCERO = CIG.IDTERCERO;
    if (MBCD.add() == 0) return true;
    unit.fail("INSERT MBCD " + key + " " + data::lastError().driverMessage);
    return false;
  }

  bool LinkLine(core::UnitOfWork& unit, const std::string& key, const CIGD_Record& line) {
    core::SqlStatement update("UPDATE CIGD SET TABLA = ");
    update.value(kBankMovementTable).sql(", TABLACNS = ").value(key);
    update.sql(" WHERE CIGD.IDFILA = ").number(line.IDFILA);
    // Only a line still without bank document matches. If another user linked it meanwhile, no row
    // changes and the count below fails the unit.
    update.sql(" AND CIGD.TABLA = ").value("");
    if (unit.run(WDUM, update) != 0) return false;
    if (data::connection().changes() == 1) return true;
    unit.fail("LINEA DE ORDEN GLOBAL " + order_.key + " YA TIENE DOCUMENTO BANCARIO");
    return false;
  }

  const GlobalOrder order_;
  const bool roundToUnits_;
  std::vector<CIGD_Record> lines_;
  FPF_Record form_{};
  bool withMovement_ = false;
};

}  // namespace

GlobalMovementsOutcome CreateGlobalBankMovements(bool roundToUnits) {
  GlobalMovementsOutcome outcome;
  outcome.candidates = anyCandidate();
  if (!outcome.candidates) return outcome;
  for (const GlobalOrder& order : globalOrders()) {
    // Flag and unit are new for each order, so one order's failure neither carries over to the
    // next nor undoes those already committed.
    std::uint8_t flag = 0;
    core::UnitOfWork unit(flag);
    if (!unit.start(kUnitTables)) {
      // Busy tables end the whole run; the orders not yet reached keep their waiting lines.
      outcome.busy = true;
      break;
    }
    bool headerAdded = false;
    const bool made = GlobalMovement(order, roundToUnits).make(unit, headerAdded);
    // make can return false without calling unit.fail, as when no lines are left, so the flag is
    // set here before finish.
    if (!made) unit.errorFlag() = 1;
    // finish stands first in the condition so that it also runs for orders without a header.
    if (unit.finish() && headerAdded) ++outcome.headers;
    if (!made) outcome.failures.push_back(order.key);
  }
  return outcome;
}

}  // namespace kerv::orders
