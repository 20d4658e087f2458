#include "outside/plimo/dimension_selection.h"

#include <gtest/gtest.h>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

class DimensionSelectionTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::PLSEL_Record>();
    for (const char* centre : {"10", "20"}) allow("ANA", "01", "CCOSTO", centre);
    allow("ANA", "01", "PROYECTO", "");  // items without a project pass
    allow("ANA", "01", "PROYECTO", "P1");
  }
  static void allow(const char* user, const char* company, const char* dimension,
                    const char* value) {
    zunel::PLSEL.clear();
    zunel::PLSEL.IDUSUARIO = user;
    zunel::PLSEL.COMPANIA = company;
    zunel::PLSEL.INDICE = dimension;
    zunel::PLSEL.VALOR = value;
    ASSERT_EQ(zunel::PLSEL.add(), 0);
  }
};

TEST_P(DimensionSelectionTest, PassesOnlyTheValuesOfTheRestrictedDimensions) {
  struct Case {
    const char* user;
    const char* company;
    const char* centre;
    const char* project;
    const char* area;
    int passes;
  };
  for (const Case& c : {
           Case{"ANA", "01", "10", "", "", 1},
           Case{"ANA", "01", "20", "P1", "ANY", 1},  // the area is not restricted
           Case{"ANA", "01", "30", "", "", 0},
           Case{"ANA", "01", "", "", "", 0},  // a blank centre is not listed
           Case{"ANA", "01", "10", "P2", "", 0},
           Case{"ANA", "02", "30", "P2", "", 1},   // no selection in that company
           Case{"LUIS", "01", "30", "P2", "", 1},  // a user without a selection
       }) {
    GLO::USUARIO = c.user;
    VEK::SELFSV = {};
    VEK::SELFSV.COMPANIA = c.company;
    VEK::SELFSV.CCOSTO = c.centre;
    VEK::SELFSV.PROYECTO = c.project;
    VEK::SELFSV.AREA = c.area;
    EXPECT_EQ(plimo::O_VERSELFSV(0, 0), c.passes)
        << c.user << " " << c.company << " " << c.centre << " " << c.project;
  }
}

KERV_DB_TEST_SUITE(DimensionSelectionTest);

}  // namespace
