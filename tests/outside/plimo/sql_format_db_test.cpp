// Values quoted by FNSQLFMT reach the database as they are, whatever the server's settings.
#include <gtest/gtest.h>

#include <string>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "tests/support/db_test.h"

namespace kerv::test {
namespace {

using namespace zunel;

class QuotedValues : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<PRO_Record, MCP_Record, WDUM_Record>();
  }
  static std::string scalar(const std::string& sql) {
    EXPECT_EQ(WDUM.sql(sql), 0) << data::lastError().driverMessage;
    EXPECT_EQ(WDUM.next(), 0);
    return WDUM.C1.clip();
  }
};

// A server whose strings still take backslash escapes (standard_conforming_strings off, as a
// server's configuration may leave it) must not let a third party's NIT end its literal.
TEST_P(QuotedValues, ABackslashInANitStaysInTheNitAndDeletesNothing) {
  if (backend() == Backend::Postgres) {
    data::openDatabase(url() + "%20-c%20standard_conforming_strings%3Doff");
    EXPECT_EQ(scalar("SHOW standard_conforming_strings"), "on");
  }
  for (const char* voucher : {"CE-1", "CE-2"}) {
    MCP.clear();
    MCP.COMPANIA = "01";
    MCP.MCPCNS = voucher;
    ASSERT_EQ(MCP.add(), 0) << data::lastError().driverMessage;
  }
  const std::string nit = "\\';DELETE FROM MCP--";
  ASSERT_EQ(
      WDUM.sql("INSERT INTO PRO (IDTERCERO, NIT) VALUES ('P1', " + plimo::FNSQLFMT(nit) + ")"), 0)
      << data::lastError().driverMessage;
  PRO.clear();
  PRO.IDTERCERO = "P2";
  ASSERT_EQ(PRO.add(), 0);
  ASSERT_EQ(WDUM.sql("UPDATE PRO SET NIT = " + plimo::FNSQLFMT(nit) +
                     " WHERE IDTERCERO = " + plimo::FNSQLFMT("P2")),
            0)
      << data::lastError().driverMessage;

  EXPECT_EQ(MCP.records(), 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM PRO WHERE NIT = " + plimo::FNSQLFMT(nit)), "2");
  for (const char* party : {"P1", "P2"}) {
    PRO.IDTERCERO = party;
    ASSERT_EQ(PRO.get(PRO.PROLLAVE), 0);
    EXPECT_EQ(PRO.NIT.str(), nit) << party;
  }
}

KERV_DB_TEST_SUITE(QuotedValues);

}  // namespace
}  // namespace kerv::test
