/*
 * Checks how a deferred item gets its value, date texts, period, number and agreement. The first
 * three tests pass plain records to the functions and need no database. The others run on tables
 * that the fixture fills through the global record buffers, plus one row in the shared QCUGH
 * queue, so SetUp has to finish before a lookup means anything and TearDown empties the queue
 * again.
 */
#include "deferred/item_values.h"

#include <gtest/gtest.h>

#include "core/library.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

namespace deferred = kerv::deferred;

TEST(ItemValuesTest, ValueFromBaseAndRate) {
  struct Case {
    double base, rate;
    bool whole;
    double value, newBase;
  };
  // 33.333 % of 1000 is 333.33. In whole units the value becomes 333 and the base is worked back
  // from it: 333 * 100 / 33.333 is about 999.01, so 999.
  for (const Case& c : {Case{1000, 33.333, false, 333.33, 1000}, Case{1000, 33.333, true, 333, 999},
                        Case{1000, 0, false, 77, 1000}, Case{1000, -5, true, 77, 1000}}) {
    zunel::DFRI_Record item{};
    item.BASE = c.base;
    item.TASA = c.rate;
    // A marker value: with a rate of zero or less both it and the base must come back untouched.
    item.VR_TOTAL = 77;
    deferred::ComputeItemValue(item, c.whole);
    EXPECT_DOUBLE_EQ(item.VR_TOTAL, c.value) << c.rate << " " << c.whole;
    EXPECT_DOUBLE_EQ(item.BASE, c.newBase) << c.rate << " " << c.whole;
  }
}

TEST(ItemValuesTest, DateFieldsRepeatThePostingDate) {
  zunel::DFRI_Record item{};
  item.F_CONTAB = kerv::makeDate(3, 5, 2024);
  deferred::StampItemDate(item);
  EXPECT_EQ(item.ANO.clip() + "/" + item.MES.clip() + "/" + item.DIA.clip(), "2024/03/05");
  item.F_CONTAB = 0;
  deferred::StampItemDate(item);
  EXPECT_TRUE(item.ANO.blank() && item.MES.blank() && item.DIA.blank());
}

TEST(ItemValuesTest, AnItemIsNumberedOnlyInItsOwnChargesPeriod) {
  zunel::DFR_Record charge{};
  charge.CNSDFR = "C1";
  zunel::DFRP_Record period{};
  period.CNSDFR = "C1";
  period.CNSDFRP = "C1202403";
  EXPECT_EQ(deferred::ItemPeriodOf(charge, period), "C1202403");
  period.CNSDFR = "C2";  // a period another browse left in the buffer
  EXPECT_EQ(deferred::ItemPeriodOf(charge, period), "");
}

class ItemValuesDbTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so without this check the
    // inserts would run without their tables.
    if (HasFatalFailure()) return;
    createTables<zunel::DFRI_Record, zunel::CUE_Record, zunel::WDUM_Record>();
    GLO::CIAUSR = "01";
    // Out of order on purpose: the highest number is not the last one added.
    for (int n : {1, 5, 3}) item("C1", "C1202403", n);
    item("C1", "", 9);
    account("513525", "R", "5");
    account("170505", "B", "1");
    kerv::core::QCUGH.free();
    kerv::core::QCUGH.clear();
    kerv::core::QCUGH.COMPANIA = "01";
    kerv::core::QCUGH.AGRUPACION = "AGC:Suministro";
    kerv::core::QCUGH.REFERENCIA = "MEDICAMENTOS";
    kerv::core::QCUGH.add();
  }
  void TearDown() override {
    // The queue is global and outlives the test, so its row would otherwise reach the next one.
    kerv::core::QCUGH.free();
    DbTest::TearDown();
  }
  static void item(const char* charge, const char* period, int number) {
    zunel::DFRI.clear();
    zunel::DFRI.CNSDFR = charge;
    zunel::DFRI.CNSDFRP = period;
    zunel::DFRI.N_CUOTA = static_cast<std::int16_t>(number);
    ASSERT_EQ(zunel::DFRI.add(), 0);
  }
  static void account(const char* code, const char* type, const char* klass) {
    zunel::CUE.clear();
    zunel::CUE.COMPANIA = "01";
    zunel::CUE.CUENTA = code;
    zunel::CUE.TIPO = type;
    zunel::CUE.CLASE = klass;
    ASSERT_EQ(zunel::CUE.add(), 0);
  }
};

TEST_P(ItemValuesDbTest, NumbersOneAboveTheHighestOfThePeriod) {
  EXPECT_EQ(deferred::NextItemNumber("C1", "C1202403").number, 6);
  // Items without a period form a sequence of their own: 9 is followed by 10, not by 6.
  EXPECT_EQ(deferred::NextItemNumber("C1", "").number, 10);
  EXPECT_EQ(deferred::NextItemNumber("C1", "C1202404").number, 1);
  // Charge and period must both match; the period key alone finds nothing and numbering starts at
  // 1.
  EXPECT_EQ(deferred::NextItemNumber("C2", "C1202403").number, 1);
}

TEST_P(ItemValuesDbTest, TakesTheChargesAgreementUnlessTheConceptRefusesIt) {
  zunel::DFR_Record charge{};
  charge.COMPANIA = "01";
  charge.IND_CONVENIO = "F";
  charge.CONVENIO = "SALUD";
  charge.CPTCONVENIO = "MEDI";
  struct Case {
    const char* concept_;
    bool agreements;
    const char* expected;
  };
  // GASTOSEGURO is neither an account nor a queue row, so it keeps the agreement; 170505 is an
  // account, but of type B. The last case shows that the switch overrides a concept that would
  // otherwise accept.
  for (const Case& c : {Case{"GASTOSEGURO", true, "F/SALUD/MEDI"},
                        Case{"medicamentos", true, "N//"},  // a supply, any case
                        Case{"513525", true, "N//"},        // a result account
                        Case{"170505", true, "F/SALUD/MEDI"}, Case{"GASTOSEGURO", false, "N//"}}) {
    zunel::DFRI_Record item{};
    item.CPTODFR = c.concept_;
    deferred::DefaultItemAgreement(item, charge, c.agreements);
    EXPECT_EQ(item.MNJ_CONVENIO.clip() + "/" + item.CONVENIO.clip() + "/" + item.CPTCONVENIO.clip(),
              c.expected)
        << c.concept_;
  }
}

TEST_P(ItemValuesDbTest, ClearsTheAgreementOfAnAccountOfClassFiveOnly) {
  // Type R like 513525 but class 4, which proves that the class decides here and not the type.
  account("410505", "R", "4");
  struct Case {
    const char* concept_;
    const char* expected;
  };
  for (const Case& c : {Case{"513525", "N//"}, Case{"410505", "F/SALUD/MEDI"},
                        Case{"170505", "F/SALUD/MEDI"}, Case{"GASTOSEGURO", "F/SALUD/MEDI"}}) {
    zunel::DFRI_Record item{};
    item.CPTODFR = c.concept_;
    item.MNJ_CONVENIO = "F";
    item.CONVENIO = "SALUD";
    item.CPTCONVENIO = "MEDI";
    deferred::ClearAgreementOfClassFive(item);
    EXPECT_EQ(item.MNJ_CONVENIO.clip() + "/" + item.CONVENIO.clip() + "/" + item.CPTCONVENIO.clip(),
              c.expected)
        << c.concept_;
  }
}

KERV_DB_TEST_SUITE(ItemValuesDbTest);

}  // namespace
