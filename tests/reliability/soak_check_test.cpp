// The soak's check itself: a healthy soak database broken by hand, one way at a time, must
// fail it, naming the invariant broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/tables.h"
#include "tests/reliability/soak_driver.h"
#include "tests/support/db_test.h"

namespace kerv::test {
namespace {

using namespace soak_driver;

// Each table entry pairs SQL damage with the invariant that must catch it. For every entry the
// test seeds and posts with the entry's engine, confirms the invariants hold, applies the
// statements, optionally posts again, and then runs the check. The baseline comes first so that a
// failure afterwards can be put down to the statements. A new case needs only a new entry, as the
// loop has no code for a particular engine or table.
struct Mutation {
  const char* name;
  const char* engine;
  // Run in order, which can matter: the second commitments entry finds its FCT rows through
  // FCTI.MCPCNS before the next statement blanks that column. Swapped, the first statement would
  // find no mark to follow.
  std::vector<const char*> statements;
  bool postAgain;      // the engine runs once more over what the statements left
  const char* broken;  // the invariant the check must name
};

// Several entries keep the amounts intact and change only a key, so comparing grand totals would
// not expose them. Appending 'X' to IDTERCERO, for example, leaves the SAC sums equal while the
// lines still carry the old third party. The rolled-back draw adds MAX(NUMERO) + 1 per series and
// period: if the highest is 6, a 7 appears in CBTN with no voucher holding it.
const std::vector<Mutation>& mutations() {
  static const std::vector<Mutation> table{
      {"a voucher whose order was left unmarked, the order posted again",
       "orders",
       {"UPDATE FCTI SET MCPCNS = '' WHERE MCPCNS = (SELECT MIN(MCPCNS) FROM MCP)",
        "UPDATE CIGD SET MCPCNS = '' WHERE MCPCNS = (SELECT MIN(MCPCNS) FROM MCP)"},
       true,
       "every voucher belongs to one document"},
      {"a voucher whose commitment was left unmarked, the commitment posted again",
       "commitments",
       {"UPDATE FCT SET EST_CONTAB = '' WHERE CNSFCT IN (SELECT CNSFCT FROM FCTI WHERE MCPCNS = "
        "(SELECT MIN(MCPCNS) FROM MCP))",
        "UPDATE FCTI SET MCPCNS = '' WHERE MCPCNS = (SELECT MIN(MCPCNS) FROM MCP)"},
       true,
       "every voucher belongs to one document"},
      {"a document marked with two vouchers",
       "notes",
       {"UPDATE NDCH SET MCPCNS = (SELECT MAX(MCPCNS) FROM MCP) WHERE IDFILA = (SELECT "
        "MIN(IDFILA) FROM NDCH WHERE NDCCNS = (SELECT MIN(NDCCNS) FROM (SELECT NDCCNS FROM NDCH "
        "GROUP BY NDCCNS HAVING COUNT(*) > 1) M))"},
       false,
       "every posted document in one voucher"},
      {"a bank movement without lines",
       "authorizations",
       {"DELETE FROM MBCD WHERE CNSMBC = (SELECT MIN(CNSMBC) FROM MBC)"},
       false,
       "every movement has lines"},
      {"a missing bank balance row",
       "authorizations",
       {"DELETE FROM SBC"},
       false,
       "the bank balances are the sum of the movements on their whole key"},
      {"a voucher's line moved to another period",
       "commitments",
       {"UPDATE MCH SET MES = '09' WHERE MCPCNS = (SELECT MIN(MCPCNS) FROM MCP)"},
       false,
       "balances are the sum of the lines on the whole balance key"},
      {"balances moved to another third party",
       "commitments",
       {"UPDATE SAC SET IDTERCERO = IDTERCERO || 'X' WHERE DEBITOS > 0"},
       false,
       "balances are the sum of the lines on the whole balance key"},
      {"balances moved to another dimension",
       "deferred-charges",
       {"UPDATE SAC SET CCOSTO = CCOSTO || 'X' WHERE CREDITOS > 0"},
       false,
       "balances are the sum of the lines on the whole balance key"},
      {"numbers drawn in another period",
       "commitments",
       {"UPDATE CBTN SET PERIODO = '1999'"},
       false,
       "every voucher's number drawn in its series and period"},
      {"a number drawn by a unit that rolled back",
       "notes",
       {"INSERT INTO CBTN (COMPANIA, COMPROBANTE, PERIODO, NUMERO) SELECT COMPANIA, COMPROBANTE, "
        "PERIODO, MAX(NUMERO) + 1 FROM CBTN GROUP BY COMPANIA, COMPROBANTE, PERIODO"},
       false,
       "every number drawn given to one voucher of its period"},
      {"a number given to two vouchers",
       "commitments",
       {"UPDATE MCH SET DOCUMENTO = (SELECT MIN(DOCUMENTO) FROM MCP) WHERE MCPCNS = (SELECT "
        "MAX(MCPCNS) FROM MCP)",
        "UPDATE MCP SET DOCUMENTO = (SELECT MIN(DOCUMENTO) FROM MCP) WHERE MCPCNS = (SELECT "
        "MAX(MCPCNS) FROM MCP)"},
       false,
       "numbers unique in their series and period"},
      {"the payment series' counter ahead of its numbers",
       "payments",
       {"UPDATE GCSP SET CONSECUTIVO = CONSECUTIVO + 5"},
       false,
       "the series counter is the highest number given"},
      {"a payment number given to no order",
       "payments",
       {"UPDATE GCSS SET NUMERO = NUMERO + 1000 WHERE NUMERO = (SELECT MIN(NUMERO) FROM GCSS)"},
       false,
       "every number of the series went to one order"},
  };
  return table;
}

class SoakCheck : public DbTest {};

TEST_P(SoakCheck, EveryLedgerBrokenByHandFailsTheCheck) {
  // A failed ASSERT in this body ends the whole test, leaving later entries untried, whereas a
  // failed EXPECT lets the loop go on.
  for (const Mutation& m : mutations()) {
    SCOPED_TRACE(m.name);
    ASSERT_EQ(soak(url(), {"seed", m.engine, "6"}), 0);
    ASSERT_EQ(postToTheEnd(url(), m.engine), 0);
    expectInvariants(url(), m.engine, true, "before the change");
    for (const char* statement : m.statements) {
      ASSERT_EQ(zunel::WDUM.sql(statement), 0) << statement;
    }
    // With the marks blanked, the engine takes the documents as unposted, and the earlier voucher
    // stays behind without its document. This run must still succeed, since the damage is for the
    // check to report.
    if (m.postAgain) {
      ASSERT_EQ(postToTheEnd(url(), m.engine), 0);
    }
    // Declared inside the loop, so a report from an earlier entry cannot satisfy the search below.
    std::string out;
    EXPECT_EQ(check(url(), m.engine, false, &out), 1);
    // The text must match the check's wording exactly, and the colon keeps a longer invariant name
    // with the same beginning from passing. Other invariants may be reported broken too.
    EXPECT_NE(out.find(std::string("BROKEN ") + m.broken + ":"), std::string::npos) << out;
  }
}

KERV_DB_TEST_SUITE(SoakCheck);

}  // namespace
}  // namespace kerv::test
