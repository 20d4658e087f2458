// Reading system variables: a "Numerica" variable's text as a number.
#include "core/system_variables.h"

#include <gtest/gtest.h>

#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "tests/support/db_test.h"

namespace {

namespace core = kerv::core;

class SystemVariableTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::VSV_Record>();
  }
  static void store(const core::SystemVariable& v, const char* value) {
    zunel::VSV.clear();
    zunel::VSV.IDVARIABLE = v.identifier;
    zunel::VSV.TP_VARIABLE = v.type;
    zunel::VSV.DATO = value;
    ASSERT_EQ(zunel::VSV.add(), 0) << kerv::data::lastError().driverMessage;
  }
};

TEST_P(SystemVariableTest, NumericValuesReadAsNumbersAndBlankAsZero) {
  store(core::vars::Fct_Tp_Filtro, "");
  store(core::vars::OverCuma, "1");
  store(core::vars::Mch_Detalle, " 2.5 ");
  EXPECT_EQ(core::readNumber(core::vars::Fct_Tp_Filtro), 0);
  EXPECT_EQ(core::readNumber(core::vars::OverCuma), 1);
  EXPECT_EQ(core::readNumber(core::vars::Mch_Detalle), 2.5);
  EXPECT_EQ(core::readText(core::vars::OverCuma), "1");
}

TEST_P(SystemVariableTest, MissingVariableReadsItsDefaultAndIsStoredForTheAdministrator) {
  const core::SystemVariable branch{"Cod:Ofi", "Codigo de Oficina", core::kTextVariable, "0012"};
  EXPECT_EQ(core::readText(branch), "0012");
  EXPECT_EQ(core::readNumber(core::vars::CIG_Act_CIG), 0);
  zunel::VSV.IDVARIABLE = "CIG:Act_CIG";
  ASSERT_EQ(zunel::VSV.get(zunel::VSV.VSVLLAVE), 0);
  EXPECT_EQ(zunel::VSV.DESCRIPCION.clip(), "Actualizar Ordenes");
  EXPECT_EQ(zunel::VSV.TP_VARIABLE.clip(), "Numerica");
}

KERV_DB_TEST_SUITE(SystemVariableTest);

}  // namespace
