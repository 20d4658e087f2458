/*
 * Checks that VERDTR looks up a dimension type by name, answers the name or a blank, and leaves
 * the row it found in the global DTR record. The fixture stores two types that differ in INDCIA,
 * which shows which row was left.
 */
#include "outside/plimo/dimension_check.h"

#include <gtest/gtest.h>

#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

class DimensionCheckTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::DTR_Record>();
    addType("Ccosto", 0);
    addType("Proyecto", 1);
  }
  static void addType(const char* name, std::uint8_t perCompany) {
    zunel::DTR.clear();
    zunel::DTR.INDICE = name;
    zunel::DTR.INDCIA = perCompany;
    ASSERT_EQ(zunel::DTR.add(), 0);
  }
};

TEST_P(DimensionCheckTest, AnswersTheNameAndLeavesTheTypeRow) {
  EXPECT_EQ(plimo::VERDTR("Proyecto  ", 0).clip(), "Proyecto");
  EXPECT_EQ(zunel::DTR.INDCIA, 1);
  // The answer keeps the caller's spelling, while the record holds the stored one, Ccosto.
  EXPECT_EQ(plimo::VERDTR("CCOSTO", 0).clip(), "CCOSTO");  // any letter case
  EXPECT_EQ(zunel::DTR.INDICE.clip(), "Ccosto");
  EXPECT_EQ(zunel::DTR.INDCIA, 0);
}

// A miss must also blank the record, or the caller would go on with the row of an earlier lookup.
// The name with quotes is compared as a plain value and matches nothing.
TEST_P(DimensionCheckTest, AnswersBlankForAnUnknownOrBlankName) {
  for (const char* name : {"Division", "", "   ", "x' OR '1'='1"}) {
    EXPECT_TRUE(plimo::VERDTR(name, 0).blank()) << name;
    EXPECT_TRUE(zunel::DTR.INDICE.blank()) << name;
  }
}

KERV_DB_TEST_SUITE(DimensionCheckTest);

}  // namespace
