/*
 * Reloads the library-wide QCUGH queue with the rows of one grouping of the user's company, as
 * long as agreements are in use.
 */
#include "deferred/supplies_grouping.h"

#include "core/library.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "deferred/settings.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred {

void LoadSuppliesGrouping() {
  using kerv::core::QCUGH;
  // Emptied before the switch is read, so rows of an earlier load do not survive when agreements
  // are off or the query fails.
  QCUGH.free();
  if (!AgreementsInUse()) return;
  kerv::core::SqlStatement q("SELECT * FROM CUGH WHERE CUGH.COMPANIA = ");
  q.value(GLO::CIAUSR.clip()).sql(" AND CUGH.AGRUPACION = ").value("AGC:Suministro");
  if (kerv::core::execute(zunel::CUGH, q, kerv::core::statementMessage()) != 0) return;
  while (zunel::CUGH.next() == 0) {
    QCUGH.COMPANIA = kerv::upper(zunel::CUGH.COMPANIA.clip());
    QCUGH.AGRUPACION = kerv::upper(zunel::CUGH.AGRUPACION.clip());
    QCUGH.REFERENCIA = kerv::upper(zunel::CUGH.REFERENCIA.clip());
    QCUGH.SIGNO = kerv::upper(zunel::CUGH.SIGNO.clip());
    QCUGH.FACTOR = zunel::CUGH.FACTOR;
    QCUGH.add();
  }
}

}  // namespace kerv::deferred
