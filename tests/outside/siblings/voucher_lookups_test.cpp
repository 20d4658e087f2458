// The voucher lookups of the Oskup library: the company's voucher types, and the document
// numbers issued for the primed voucher type within the primed numbering year.
#include "outside/siblings/voucher_lookups.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

using kerv::headless::ScriptedUser;

// Holds one scripted screen for both lookups of the test, which therefore have to run one after
// the other.
class VoucherLookupTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::CBT_Record, zunel::CBTN_Record, zunel::VKUSR_Record, zunel::VKDER_Record>();
    zunel::VKUSR.clear();
    zunel::VKUSR.IDUSUARIO = "ANA";
    zunel::VKUSR.ADMINISTRADOR = 1;
    ASSERT_EQ(zunel::VKUSR.add(), 0);
    VEK::APLICACION = "KERV";
    VEK::USUARIO = "ANA";
    GLO::CIAUSR = "01";
    // DF is stored before AD, so AD in the first row shows that the list is sorted. XX belongs to
    // company 02 and must be left out.
    for (auto [company, type] :
         {std::pair{"01", "DF"}, std::pair{"01", "AD"}, std::pair{"02", "XX"}}) {
      zunel::CBT.clear();
      zunel::CBT.COMPANIA = company;
      zunel::CBT.COMPROBANTE = type;
      ASSERT_EQ(zunel::CBT.add(), 0);
    }
    // Two rows fit type AD in 2031. The other two differ in one respect each: 203003 is in another
    // year, and 2031 belongs to type DF.
    for (auto [type, period, number] :
         {std::tuple{"AD", "203102", 7}, std::tuple{"AD", "203103", 5},
          std::tuple{"AD", "203003", 9}, std::tuple{"DF", "2031", 1}}) {
      zunel::CBTN.clear();
      zunel::CBTN.COMPANIA = "01";
      zunel::CBTN.COMPROBANTE = type;
      zunel::CBTN.PERIODO = period;
      zunel::CBTN.NUMERO = number;
      ASSERT_EQ(zunel::CBTN.add(), 0);
    }
  }
  ScriptedUser screen_;
};

TEST_P(VoucherLookupTest, TheTypesOfTheCompanyAndTheNumbersOfTheTypeAndYear) {
  auto types = screen_.start([] {
    GLOBALREQUEST = 4;
    oskup::SLCCBT();
    return GLOBALRESPONSE;
  });
  screen_.waitWindow("Comprobantes");
  ASSERT_EQ(screen_.rowCount("?Browse:1"), 2u);
  EXPECT_EQ(screen_.cell("?Browse:1", 1, 1), "AD");
  screen_.press("?Close");
  // The first lookup has to end before the second is started on the same screen.
  screen_.waitReturn(types);

  std::string picked;
  auto numbers = screen_.start([&picked] {
    zunel::CBTN.clear();
    zunel::CBTN.COMPANIA = "01";
    zunel::CBTN.COMPROBANTE = "AD";
    // Just the year, although type AD is numbered by month: the lookup has to match 203102 and
    // 203103 by their first four digits.
    zunel::CBTN.PERIODO = "2031";
    GLOBALREQUEST = 4;
    oskup::SLCCBTN();
    picked = std::to_string(zunel::CBTN.NUMERO);
    return GLOBALRESPONSE;
  });
  screen_.waitWindow("Documentos Contables");
  ASSERT_EQ(screen_.rowCount("?Browse:1"), 2u);  // not the year 2030's nor the other type's
  // Rows count from 1, so this is period 203103 with number 5. It follows 203102 with number 7,
  // which means the list runs by period and not by number.
  screen_.selectRow("?Browse:1", 2);
  screen_.press("?Select");
  EXPECT_EQ(screen_.waitReturn(numbers), 1);
  // The buffer was cleared before the call, so 5 can come only from the picked row.
  EXPECT_EQ(picked, "5");
}

KERV_DB_TEST_SUITE(VoucherLookupTest);

}  // namespace
