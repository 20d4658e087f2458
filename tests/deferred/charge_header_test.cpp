/*
 * Checks when a change to a charge's header is refused and which values a new charge starts with.
 * The first test needs no database: for each case it compares a base record with a changed copy.
 * The second sets the user's globals and primes one record twice, before and after the table holds
 * a currency.
 */
#include "deferred/charge_header.h"

#include <gtest/gtest.h>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

namespace deferred = kerv::deferred;

TEST(ChargeHeaderTest, APostedChargeKeepsEveryFieldOneWithPostedItemsItsSchedule) {
  zunel::DFR_Record opening{};
  opening.V_DIFERIDO = 1200;
  opening.F_INICIAL = kerv::makeDate(1, 15, 2024);
  opening.N_FACTURA = "F-1";
  struct Case {
    const char* name;
    void (*change)(zunel::DFR_Record&);
    bool posted, postedItems, refused;
  };
  const auto none = [](zunel::DFR_Record&) {};
  const auto invoice = [](zunel::DFR_Record& r) { r.N_FACTURA = "F-2"; };
  const auto start = [](zunel::DFR_Record& r) { r.F_INICIAL = kerv::makeDate(1, 16, 2024); };
  const auto amount = [](zunel::DFR_Record& r) { r.V_DIFERIDO = 1300; };
  for (const Case& c : {
           Case{"posted, unchanged", none, true, false, false},
           Case{"posted, another invoice", invoice, true, false, true},
           Case{"posted items, another invoice", invoice, false, true, false},
           Case{"posted items, another start", start, false, true, true},
           Case{"posted items, another amount", amount, false, true, true},
           Case{"nothing posted, another amount", amount, false, false, false},
       }) {
    zunel::DFR_Record base = opening;
    // A voucher in MCPCNS is what makes the charge posted. It is set before the copy, so the two
    // records differ only by the case's change.
    base.MCPCNS = c.posted ? "MCP1" : "";
    zunel::DFR_Record now = base;
    c.change(now);
    EXPECT_EQ(deferred::FrozenHeaderChanged(now, base, c.postedItems), c.refused) << c.name;
  }
}

class ChargeDefaultsTest : public kerv::test::DbTest {};

TEST_P(ChargeDefaultsTest, ANewChargeTakesTheUsersCompanyAndTheDeferredCurrency) {
  createTables<zunel::VCF_Record>();
  GLO::CIAUSR = "01";
  GLO::USUARIO = "ANA";
  GLO::GRUPO = "ADM";
  zunel::DFR_Record charge{};
  deferred::PrimeChargeDefaults(charge);
  // With no VCF row the currency stays blank and the other defaults can still be set.
  EXPECT_EQ(charge.MONEDA.clip(), "");  // no posting parameters yet
  zunel::VCF.clear();
  zunel::VCF.CLASE = "D";
  zunel::VCF.MONEDA = "COP";
  ASSERT_EQ(zunel::VCF.add(), 0);
  deferred::PrimeChargeDefaults(charge);
  // Joined in this order: company 01, then C, 0 and N, user ANA, group ADM, currency COP.
  EXPECT_EQ(charge.COMPANIA.clip() + charge.TIPO_CAL.clip() + charge.IND_TASA.clip() +
                charge.IND_CONVENIO.clip() + charge.USUARIO.clip() + charge.GRUPOUS.clip() +
                charge.MONEDA.clip(),
            "01C0NANAADMCOP");
}

KERV_DB_TEST_SUITE(ChargeDefaultsTest);

}  // namespace
