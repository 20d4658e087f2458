#include "deferred/charge_items.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/sql_columns.h"
#include "core/sql_statement.h"
#include "deferred/charge_state.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"

namespace kerv::deferred {
namespace {

using kerv::core::SqlStatement;
using kerv::core::UnitOfWork;

bool changedOne() { return kerv::data::connection().changes() == 1; }

// The charge's two amounts set to `amount`, to the cent: a whole number of cents over 100, so
// that no decimal text of a floating number reaches the statement.
SqlStatement amountsUpdate(double amount) {
  const long long cents = std::llround(amount * 100);
  SqlStatement update("UPDATE DFR SET V_DIFERIDO = ");
  update.number(cents).sql(" / 100.0, VR_TOTAL = ").number(cents).sql(" / 100.0");
  return update;
}

// The charge's amounts after its items, inside the unit: updated to their sum, or the charge
// deleted whole when they add up to nothing (never a charge with a posted item).
AmountsUpdate settleAmounts(UnitOfWork& unit, std::string_view cnsdfr, bool deleteEmpty = true) {
  SqlStatement sum("SELECT SUM(DFRI.VR_TOTAL) FROM DFRI WHERE DFRI.CNSDFR = ");
  sum.value(cnsdfr);
  if (unit.run(zunel::WDUM, sum) != 0) return AmountsUpdate::Failed;
  const double total =
      zunel::WDUM.next() == 0 ? kerv::core::columnNumber(zunel::WDUM.C1.view()) : 0;
  if (total <= 0) {
    if (!deleteEmpty || ChargeIsPosted(cnsdfr)) return AmountsUpdate::Posted;
    for (const char* table : {"DFRI", "DFRP", "DFR"})
      unit.run(zunel::WDUM, ChargeRowsDeletion(table, cnsdfr));
    return AmountsUpdate::ChargeDeleted;
  }
  SqlStatement update = amountsUpdate(total);
  update.sql(" WHERE DFR.CNSDFR = ").value(cnsdfr).sql(" AND DFR.MCPCNS = ").value(" ");
  if (unit.run(zunel::WDUM, update) == 0 && !changedOne()) {
    unit.fail("DIFERIDO " + std::string(cnsdfr) + " NO EXISTE O FUE CONTABILIZADO");
  }
  return AmountsUpdate::Updated;
}

}  // namespace

void AddChargeItems(UnitOfWork& unit, const std::vector<zunel::DFRI_Record>& items) {
  for (const zunel::DFRI_Record& item : items) {
    if (unit.failed()) return;
    zunel::DFRI.record() = item;
    if (zunel::DFRI.add() != 0)
      unit.fail("ERROR AL CREAR MOVIMIENTO (DFRI) " + kerv::data::lastError().driverMessage);
  }
}

double ItemsAmount(const std::vector<zunel::DFRI_Record>& items) {
  double total = 0;
  for (const zunel::DFRI_Record& item : items) total += item.VR_TOTAL;
  return std::round(total * 100) / 100;
}

ItemsWrite ReplaceChargeItems(std::string_view cnsdfr, const std::vector<zunel::DFRI_Record>& items,
                              bool setAmounts) {
  std::uint8_t error = 0;
  UnitOfWork unit(error);
  if (!unit.start({"DFR", "DFRI"})) return ItemsWrite::Failed;
  if (ChargeIsPosted(cnsdfr)) return ItemsWrite::Posted;  // rolled back: nothing written
  unit.run(zunel::WDUM, ChargeRowsDeletion("DFRI", cnsdfr));
  AddChargeItems(unit, items);
  if (setAmounts && !unit.failed()) {
    SqlStatement update = amountsUpdate(ItemsAmount(items));
    update.sql(" WHERE DFR.CNSDFR = ").value(cnsdfr);
    if (unit.run(zunel::WDUM, update) == 0 && !changedOne())
      unit.fail("DIFERIDO " + std::string(cnsdfr) + " NO EXISTE");
  }
  return unit.finish() ? ItemsWrite::Written : ItemsWrite::Failed;
}

AmountsUpdate UpdateChargeAmounts(std::string_view cnsdfr, bool deleteEmpty) {
  std::uint8_t error = 0;
  UnitOfWork unit(error);
  if (!unit.start({"DFR", "DFRP", "DFRI"})) return AmountsUpdate::Failed;
  const AmountsUpdate outcome = settleAmounts(unit, cnsdfr, deleteEmpty);
  if (outcome == AmountsUpdate::Posted) return outcome;
  return unit.finish() ? outcome : AmountsUpdate::Failed;
}

ItemDeletion DeleteChargeItem(const zunel::DFRI_Record& item, bool keepAmounts) {
  std::uint8_t error = 0;
  UnitOfWork unit(error);
  if (!unit.start({"DFR", "DFRP", "DFRI"})) return ItemDeletion::Failed;
  const std::string cnsdfr = item.CNSDFR.clip();
  SqlStatement del("DELETE FROM DFRI WHERE DFRI.CNSDFR = ");
  del.value(cnsdfr).sql(" AND DFRI.CNSDFRP = ").value(item.CNSDFRP.view());
  del.sql(" AND DFRI.N_CUOTA = ").number(static_cast<int>(item.N_CUOTA));
  del.sql(" AND DFRI.MCPCNS = ").value(" ");
  if (unit.run(zunel::WDUM, del) != 0) return ItemDeletion::Failed;
  if (!changedOne()) return ItemDeletion::Posted;  // rolled back: posted meanwhile, or gone
  // Other items posted that add up to nothing: the charge stays, and so do its amounts.
  const bool chargeDeleted =
      keepAmounts && settleAmounts(unit, cnsdfr) == AmountsUpdate::ChargeDeleted;
  if (!unit.finish()) return ItemDeletion::Failed;
  return chargeDeleted ? ItemDeletion::ChargeDeleted : ItemDeletion::Deleted;
}

}  // namespace kerv::deferred
