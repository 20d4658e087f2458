// The whole declared schema, created on each database and used through the record buffers.
#include <gtest/gtest.h>

#include "outside/zunel/registry.h"
#include "outside/zunel/tables.h"
#include "platform/data/ddl.h"
#include "tests/support/db_test.h"

namespace {

using namespace zunel;

class ZunelSchemaDb : public kerv::test::DbTest {
 protected:
  // A fatal failure in the base SetUp only returns from that function, so it is asked for here
  // before the schema is created on a database that may not be open.
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(declaredTables()), 0)
        << kerv::data::lastError().driverMessage;
  }
};

TEST_P(ZunelSchemaDb, EveryDeclaredTableExistsEmptyWithItsColumns) {
  for (const auto* def : declaredTables()) {
    SCOPED_TRACE(def->name);
    ASSERT_EQ(WDUM.sql("SELECT COUNT(*) FROM " + def->name), 0)
        << kerv::data::lastError().driverMessage;
    ASSERT_EQ(WDUM.next(), 0);
    EXPECT_EQ(WDUM.C1, "0");
  }
  EXPECT_EQ(kerv::data::createSchema(declaredTables()), 0) << "a second creation changes nothing";
}

TEST_P(ZunelSchemaDb, VoucherLineKeepsItsLayoutThroughTheDatabase) {
  MCH.clear();
  MCH.COMPANIA = "01";
  MCH.MCPCNS = "CIG0001";
  MCH.NROASIENTO = "0101202401011";
  // 65535 is the largest value of the unsigned 16-bit field; a signed 16-bit column could not hold
  // it.
  MCH.N_CUOTA = 65535;
  MCH.DETALLE = std::string(60, 'd');
  MCH.IMPUTACION = "IMP";
  ASSERT_EQ(MCH.add(), 0) << kerv::data::lastError().driverMessage;
  // The buffer still holds the same three key fields, so the second add must meet the primary key.
  EXPECT_EQ(MCH.add(), kerv::data::kDuplicateKey);

  // Emptying the buffer and setting only the key fields proves that the values checked below come
  // from the database.
  MCH.clear();
  MCH.COMPANIA = "01";
  MCH.MCPCNS = "CIG0001";
  MCH.NROASIENTO = "0101202401011";
  ASSERT_EQ(MCH.get(MCH.MCHLLAVE), 0);
  EXPECT_EQ(MCH.N_CUOTA, 65535);
  EXPECT_EQ(MCH.DETALLE, std::string(60, 'd'));
  EXPECT_EQ(MCH.IMPUTACION, "IMP");  // the last of the 64 fields
}

TEST_P(ZunelSchemaDb, KeylessRowsStayApartByTheirRowIdentifier) {
  CIGD.clear();
  CIGD.CNSCIG = "O1";
  CIGD.CNSFCT = "F1";
  ASSERT_EQ(CIGD.add(), 0) << kerv::data::lastError().driverMessage;
  ASSERT_EQ(CIGD.add(), 0) << "the same line twice is two rows";
  EXPECT_EQ(CIGD.records(), 2);

  ASSERT_EQ(CIGD.sql("SELECT * FROM CIGD WHERE CIGD.CNSCIG = 'O1'"), 0);
  // Both rows match and differ only in their row identifier. Reading one through next() fills that
  // identifier, which put() needs to find its row; a match on the visible columns would change
  // both.
  ASSERT_EQ(CIGD.next(), 0);
  CIGD.ESTADO = "1";
  ASSERT_EQ(CIGD.put(), 0) << kerv::data::lastError().driverMessage;
  ASSERT_EQ(WDUM.sql("SELECT COUNT(*) FROM CIGD WHERE CIGD.ESTADO = '1'"), 0);
  ASSERT_EQ(WDUM.next(), 0);
  EXPECT_EQ(WDUM.C1, "1") << "writing back the row read changes that row only";
}

// The TEST_P bodies run only when the suite is instantiated with its parameters.
KERV_DB_TEST_SUITE(ZunelSchemaDb);

}  // namespace
