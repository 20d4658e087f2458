/*
 * Decides whether a charge is frozen by a voucher, and deletes it whole when it is not. The same
 * row deletion serves all three tables; the unit of work makes the three deletions stand or fall
 * together.
 */
#include "deferred/charge_state.h"

#include <cstdint>

#include "core/sql_columns.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"

namespace kerv::deferred {
namespace {

using kerv::core::SqlStatement;

// One row comes back holding both counts added, so any voucher on the header or an item makes it
// positive.
SqlStatement postedRows(std::string_view cnsdfr) {
  SqlStatement q("SELECT (SELECT COUNT(*) FROM DFR WHERE DFR.CNSDFR = ");
  q.value(cnsdfr).sql(" AND DFR.MCPCNS <> ").value(" ");
  q.sql(") + (SELECT COUNT(*) FROM DFRI WHERE DFRI.CNSDFR = ").value(cnsdfr);
  q.sql(" AND DFRI.MCPCNS <> ").value(" ").sql(")");
  return q;
}

}  // namespace

SqlStatement ChargeRowsDeletion(std::string_view table, std::string_view cnsdfr) {
  SqlStatement q("DELETE FROM ");
  q.sql(table).sql(" WHERE ").sql(table).sql(".CNSDFR = ").value(cnsdfr);
  return q;
}

bool ChargeIsPosted(std::string_view cnsdfr) {
  if (kerv::core::send(zunel::WDUM, postedRows(cnsdfr)) != 0 || zunel::WDUM.next() != 0)
    return true;
  return kerv::core::columnNumber(zunel::WDUM.C1.view()) > 0;
}

ChargeDeletion DeleteCharge(std::string_view cnsdfr) {
  std::uint8_t error = 0;
  kerv::core::UnitOfWork unit(error);
  if (!unit.start({"DFR", "DFRP", "DFRI"})) return ChargeDeletion::Failed;
  if (ChargeIsPosted(cnsdfr)) return ChargeDeletion::Posted;  // rolled back: nothing written
  unit.run(zunel::WDUM, ChargeRowsDeletion("DFRI", cnsdfr));
  unit.run(zunel::WDUM, ChargeRowsDeletion("DFRP", cnsdfr));
  SqlStatement header = ChargeRowsDeletion("DFR", cnsdfr);
  // The header goes last and only while unposted. If no row changes, the unit fails and the item
  // and period deletions are undone with it.
  header.sql(" AND DFR.MCPCNS = ").value(" ");
  if (unit.run(zunel::WDUM, header) == 0 && kerv::data::connection().changes() != 1)
    unit.fail("DIFERIDO " + std::string(cnsdfr) + " NO EXISTE O FUE CONTABILIZADO");
  return unit.finish() ? ChargeDeletion::Deleted : ChargeDeletion::Failed;
}

int DeletionWriteCode(ChargeDeletion deletion) {
  if (deletion != ChargeDeletion::Failed) return deletion == ChargeDeletion::Deleted ? 0 : -1;
  const int code = kerv::data::lastError().code;
  // A 0 here would tell the form that the deletion succeeded.
  return code == 0 ? kerv::data::kDriverError : code;
}

}  // namespace kerv::deferred
