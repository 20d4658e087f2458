/*
 * Checks that OEXISTUSR gives nonzero for a user whose SOLOPROPIOS is 1, and zero both for a user
 * with 0 and for a name that has no row.
 */
#include "outside/plimo/users.h"

#include <gtest/gtest.h>

#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

using zunel::VKUSR;

class UsersTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createTables<zunel::VKUSR_Record>();
  }
};

TEST_P(UsersTest, TellsTheUsersWhoSeeOnlyTheirOwnDocuments) {
  for (auto [user, own] : {std::pair{"ANA", 1}, std::pair{"LUIS", 0}}) {
    VKUSR.clear();
    VKUSR.IDUSUARIO = user;
    VKUSR.SOLOPROPIOS = static_cast<std::uint8_t>(own);
    ASSERT_EQ(VKUSR.add(), 0);
  }
  // The value itself is left open; callers may rely on zero against nonzero.
  EXPECT_NE(plimo::OEXISTUSR("ANA"), 0);
  EXPECT_EQ(plimo::OEXISTUSR("LUIS"), 0);
  EXPECT_EQ(plimo::OEXISTUSR("NADIE"), 0);
}

KERV_DB_TEST_SUITE(UsersTest);

}  // namespace
