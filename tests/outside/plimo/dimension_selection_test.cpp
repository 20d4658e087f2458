/*
 * Checks that O_VERSELFSV lets an item pass only if its dimension values are among those listed
 * for the user and company in PLSEL. The fixture restricts one user in one company; a helper fills
 * the globals the check reads and returns its answer. The same cases run without and with a
 * RunReads in force.
 */
#include "outside/plimo/dimension_selection.h"

#include <gtest/gtest.h>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/run_reads.h"
#include "tests/support/db_test.h"

namespace {

class DimensionSelectionTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::PLSEL_Record>();
    for (const char* centre : {"10", "20"}) allow("ANA", "01", "CCOSTO", centre);
    // A blank value is an entry like any other: it lets items without a project pass. CCOSTO has
    // no such entry, so a blank centre is refused.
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

int passes(const char* user, const char* company, const char* centre, const char* project,
           const char* area) {
  GLO::USUARIO = user;
  // The structure is emptied first so that no value of an earlier case stays behind.
  VEK::SELFSV = {};
  VEK::SELFSV.COMPANIA = company;
  VEK::SELFSV.CCOSTO = centre;
  VEK::SELFSV.PROYECTO = project;
  VEK::SELFSV.AREA = area;
  return plimo::O_VERSELFSV(0, 0);
}

// A dimension restricts only where the user has rows for it in that company. Every restricted
// dimension must match: centre 10 is listed, but with project P2 the item still fails.
TEST_P(DimensionSelectionTest, PassesOnlyTheValuesOfTheRestrictedDimensions) {
  struct Case {
    const char* user;
    const char* company;
    const char* centre;
    const char* project;
    const char* area;
    int passes;
  };
  const auto check = [](const char* run) {
    for (const Case& c : {
             Case{"ANA", "01", "10", "", "", 1},
             Case{"ANA", "01", "20", "P1", "ANY", 1},  // the area is not restricted
             Case{"ANA", "01", "30", "", "", 0},
             Case{"ANA", "01", "", "", "", 0},  // a blank centre is not listed
             Case{"ANA", "01", "10", "P2", "", 0},
             Case{"ANA", "02", "30", "P2", "", 1},   // no selection in that company
             Case{"LUIS", "01", "30", "P2", "", 1},  // a user without a selection
         }) {
      EXPECT_EQ(passes(c.user, c.company, c.centre, c.project, c.area), c.passes)
          << run << " " << c.user << " " << c.company << " " << c.centre << " " << c.project;
    }
  };
  check("alone");
  // From here to the end of the test PLSEL is read within a run. The cases go through twice
  // because the answers must not change once the rows have been read before.
  const kerv::data::RunReads reads({"PLSEL"});
  check("in a run");
  check("in a run, again");
  // A value listed meanwhile passes from then on.
  allow("ANA", "01", "CCOSTO", "30");
  // Centre 30 was refused in the checks above; the row just added must count although the run is
  // still open.
  EXPECT_EQ(passes("ANA", "01", "30", "", ""), 1);
}

KERV_DB_TEST_SUITE(DimensionSelectionTest);

}  // namespace
