/*
 * Checks what a user may do in a procedure and which rules a group has on its controls, both read
 * from database tables. Tests add rows through the shared table buffers and then ask the library.
 * O_VERIFI answers twice, by its result and by four global flags, so both are compared. Control
 * rules are saved, changed and removed in sequence, and each step relies on the rows left by the
 * one before.
 */
#include "outside/vekora/rights.h"

#include <gtest/gtest.h>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

using zunel::VKDER;
using zunel::VKUSR;

class RightsTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createTables<zunel::VKUSR_Record, zunel::VKDER_Record, zunel::VKSCC_Record>();
  }
  static void user(const char* id, std::uint8_t administrator) {
    // The buffer is shared and keeps the last row's values, so it is emptied before each new row.
    VKUSR.clear();
    VKUSR.IDUSUARIO = id;
    VKUSR.GRUPO = "CONT";
    VKUSR.ADMINISTRADOR = administrator;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(VKUSR.add(), 0);
  }
  static void right(const char* id, const char* key, std::uint8_t allowed, std::uint8_t add,
                    std::uint8_t change, std::uint8_t remove, std::uint8_t view) {
    VKDER.clear();
    VKDER.IDUSUARIO = id;
    VKDER.APLICACION = "KERV";
    VKDER.PROCESO = key;
    VKDER.PERMITIDO = allowed;
    VKDER.A_ADI = add;
    VKDER.A_MOD = change;
    VKDER.A_BOR = remove;
    VKDER.A_VERONLY = view;
    ASSERT_EQ(VKDER.add(), 0);
  }
  // The order is add, change, remove, view only, the same as in the expected values of the cases.
  static std::array<int, 4> rights() {
    return {VEK::A_ADI, VEK::A_MOD, VEK::A_BOR, VEK::A_VERONLY};
  }
};

TEST_P(RightsTest, GrantsWhatTheRowGivesAndRefusesEverythingElse) {
  user("ANA", 0);
  user("ROOT", 1);
  right("ANA", "Kerv:WinContCIG", 1, 1, 0, 1, 0);
  right("ANA", "Kerv:SlcCIGCont", 1, 0, 0, 0, 1);
  right("ANA", "Kerv:WinContFCT", 0, 1, 1, 1, 1);  // listed but not allowed
  const struct {
    const char* user;
    const char* key;
    int allowed;
    std::array<int, 4> rights;
  } cases[] = {
      {"ANA", "Kerv:WinContCIG", 1, {1, 0, 1, 0}},
      {"ANA", "Kerv:SlcCIGCont", 1, {0, 0, 0, 1}},
      {"ANA", "Kerv:WinContFCT", 0, {0, 0, 0, 0}},
      {"ANA", "Kerv:WinContNDC", 0, {0, 0, 0, 0}},   // no row: refused
      {"LUIS", "Kerv:WinContCIG", 0, {0, 0, 0, 0}},  // unknown user
      {"ROOT", "Kerv:WinContNDC", 1, {1, 1, 1, 0}},  // the administrator may do everything
      {"ROOT", "Vek045", 1, {1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    // 9 is no answer the check gives, so a flag it fails to set shows up, refusals included.
    VEK::A_ADI = VEK::A_MOD = VEK::A_BOR = VEK::A_VERONLY = 9;  // left from an earlier check
    // The application comes padded with blanks and must still match the rows stored as "KERV". Any
    // result but 0 counts as granted.
    EXPECT_EQ(vekora::O_VERIFI(c.user, "KERV        ", c.key) != 0, c.allowed != 0)
        << c.user << " " << c.key;
    EXPECT_EQ(rights(), c.rights) << c.user << " " << c.key;
  }
}

TEST_P(RightsTest, ControlRulesArePerGroupAndFoundInAnyLetterCase) {
  // "0" says the procedure has no rules at all; "1" says there is at least one, whatever its
  // group.
  EXPECT_EQ(vekora::LEERSPR("KERV", "Kerv:WinContCIG"), "0");
  ASSERT_EQ(vekora::saveControlRule("KERV", "Kerv:WinContCIG", "?glo:comprobante", "CONT",
                                    vekora::ControlRule("1D")),
            0);
  ASSERT_EQ(vekora::saveControlRule("KERV", "Kerv:WinContCIG", "?Close", "CONT",
                                    vekora::ControlRule("2X")),
            0);
  EXPECT_EQ(vekora::LEERSPR("KERV", "Kerv:WinContCIG"), "1");
  EXPECT_EQ(vekora::LEERSPR("KERV", "Kerv:WinContFCT"), "0");

  EXPECT_EQ(vekora::LEERSCC("KERV", "Kerv:WinContCIG", "?GLO:COMPROBANTE", "CONT"), "1D");
  EXPECT_EQ(vekora::LEERSCC("KERV", "Kerv:WinContCIG", "?close", "CONT"), "2X");
  // A control without a rule for the group reads as two blanks.
  EXPECT_EQ(vekora::LEERSCC("KERV", "Kerv:WinContCIG", "?Close", "CAJA"), "  ") << "other group";
  EXPECT_EQ(vekora::LEERSCC("KERV", "Kerv:WinContCIG", "?OkButton", "CONT"), "  ");

  // Changing a rule replaces it; the blank rule removes it.
  ASSERT_EQ(vekora::saveControlRule("KERV", "Kerv:WinContCIG", "?GLO:Comprobante", "CONT",
                                    vekora::ControlRule("1 ")),
            0);
  // The rule was saved under a third spelling of the name and still replaced the first one.
  EXPECT_EQ(vekora::LEERSCC("KERV", "Kerv:WinContCIG", "?glo:comprobante", "CONT"), "1 ");
  for (const char* control : {"?glo:comprobante", "?Close"}) {
    ASSERT_EQ(vekora::saveControlRule("KERV", "Kerv:WinContCIG", control, "CONT", {}), 0);
  }
  // Both rules are gone. Had the change above added a second row, one could have remained and the
  // answer would be "1".
  EXPECT_EQ(vekora::LEERSPR("KERV", "Kerv:WinContCIG"), "0");
}

KERV_DB_TEST_SUITE(RightsTest);

}  // namespace
