/*
 * Checks the accounting period lookup SLCCPCA in three situations: called to select, called
 * without a request, and called by a user without rights. The helper lookup primes the CPC buffer,
 * runs the window and writes year, month and final date of that buffer into one string. Comparing
 * this string with the primed or the picked values shows whether the buffer was replaced. The
 * tests read it after waitReturn, when the lookup has finished.
 */
#include "outside/siblings/oskan_periods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "tests/support/db_test.h"

namespace {

using kerv::headless::ScriptedUser;
using Rows = std::vector<std::vector<std::string>>;

class PeriodLookupTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::CPC_Record, zunel::VKUSR_Record, zunel::VKDER_Record>();
    user("ANA", 1);
    user("LUIS", 0);  // no rights on the lookup
    VEK::APLICACION = "KERV";
    VEK::USUARIO = "ANA";
    GLO::CIAUSR = "01";
    // February is stored before January, so the list can show them in order only by sorting. The
    // period of company 02 must not appear for CIAUSR 01.
    period("01", "2026", "02", 0);
    period("01", "2026", "01", 1);
    period("02", "2026", "03", 0);
  }
  static void user(const char* name, std::uint8_t administrator) {
    zunel::VKUSR.clear();
    zunel::VKUSR.IDUSUARIO = name;
    zunel::VKUSR.ADMINISTRADOR = administrator;
    ASSERT_EQ(zunel::VKUSR.add(), 0);
  }
  static void period(const char* company, const char* year, const char* month, int closed) {
    const int m = std::stoi(month), y = std::stoi(year);
    zunel::CPC.clear();
    zunel::CPC.COMPANIA = company;
    zunel::CPC.ANO = year;
    zunel::CPC.MES = month;
    zunel::CPC.F_INICIAL = kerv::makeDate(m, 1, y);
    // Day 0 of the next month stands for the last day of this one: for month 2 of 2026 it is
    // makeDate(3, 0, 2026), shown as 28.02.2026. No month length or leap year has to be worked out
    // here.
    zunel::CPC.F_FINAL = kerv::makeDate(m + 1, 0, y);
    zunel::CPC.CERRADO = static_cast<std::int16_t>(closed);
    ASSERT_EQ(zunel::CPC.add(), 0);
  }
  // Runs the lookup on a thread of its own with the request; what its CPC buffer holds after.
  static kerv::headless::Started lookup(ScriptedUser& screen, std::uint8_t request,
                                        std::string& left) {
    // The request is copied, but left is held by reference, so the caller's string must live until
    // waitReturn has come back.
    return screen.start([request, &left] {
      zunel::CPC.clear();
      zunel::CPC.MES = "07";  // as the posting windows prime it
      GLOBALREQUEST = request;
      oskan::SLCCPCA();
      left = zunel::CPC.ANO.clip() + "/" + zunel::CPC.MES.clip() + "/" +
             std::to_string(zunel::CPC.F_FINAL);
      return GLOBALRESPONSE;
    });
  }
};

TEST_P(PeriodLookupTest, TheSelectRequestLeavesThePickedPeriodInItsRecordBuffer) {
  ScriptedUser screen;
  std::string left;
  auto run = lookup(screen, kerv::ui::SelectRequest, left);
  screen.waitWindow("Periodos Contables");
  // CERRADO 1 is shown as Si and 0 as No.
  EXPECT_EQ(screen.rows("?Browse:1"), (Rows{{"2026", "01", "01.01.2026", "31.01.2026", "Si"},
                                            {"2026", "02", "01.02.2026", "28.02.2026", "No"}}));
  EXPECT_TRUE(screen.visible("?Select"));
  screen.clickRow("?Browse:1", 2);
  screen.press("?Select");
  EXPECT_EQ(screen.waitReturn(run), kerv::ui::RequestCompleted);
  // Year, month and final date all come from the picked row; the primed month 07 is gone.
  EXPECT_EQ(left, "2026/02/" + std::to_string(kerv::makeDate(2, 28, 2026)));
}

TEST_P(PeriodLookupTest, WithoutTheSelectRequestItOnlyShowsThePeriods) {
  ScriptedUser screen;
  std::string left;
  auto run = lookup(screen, kerv::ui::NoRequest, left);
  screen.waitWindow("Periodos Contables");
  EXPECT_TRUE(screen.hidden("?Select"));
  // Without the select request a double click must not count as a pick, so the window is still
  // there to be closed and the result is a cancellation.
  screen.doubleClickRow("?Browse:1", 1);
  screen.press("?Close");
  EXPECT_EQ(screen.waitReturn(run), kerv::ui::RequestCancelled);
  EXPECT_EQ(left, "/07/0");  // the buffer as the caller primed it
}

TEST_P(PeriodLookupTest, AUserWithoutTheRightIsToldAndGetsNoWindow) {
  // Changed before the lookup starts, as the right is checked before a window opens.
  VEK::USUARIO = "LUIS";
  ScriptedUser screen;
  std::string left;
  auto run = lookup(screen, kerv::ui::SelectRequest, left);
  const kerv::ui::Message refused = screen.expectMessage();
  EXPECT_EQ(refused.text, "No tiene permiso para usar|Oskan:SlcCPCA");
  EXPECT_EQ(refused.caption, "Seguridad");
  // The lookup waits for this answer; without it waitReturn would not come back.
  screen.answer(kerv::ui::OK);
  EXPECT_EQ(screen.waitReturn(run), kerv::ui::RequestCancelled);
  EXPECT_TRUE(screen.openTitles().empty());
  VEK::USUARIO = "ANA";
}

KERV_DB_TEST_SUITE(PeriodLookupTest);

}  // namespace
