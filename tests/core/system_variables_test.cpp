// Reading system variables: a "Numerica" variable's text as a number.
#include "core/system_variables.h"

#include <gtest/gtest.h>

#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "tests/support/db_test.h"

namespace {

namespace core = kerv::core;

// Variables as the procedures declare theirs.
namespace vars {
// These four take "0" as their default, so a missing row and a blank one both read as zero.
constexpr core::SystemVariable CIG_Act_CIG{"CIG:Act_CIG", "Actualizar Ordenes",
                                           core::kNumericVariable, "0"};
constexpr core::SystemVariable Mch_Detalle{
    "Mch:Detalle", "Detalle de Contabilización por el Tercero", core::kNumericVariable, "0"};
constexpr core::SystemVariable Fct_Tp_Filtro{"Fct:Tp_Filtro", "Filtrar Contabilización por Periodo",
                                             core::kNumericVariable, "0"};
constexpr core::SystemVariable OverCuma{"OverCuma", "Debug Contabilizacion", core::kNumericVariable,
                                        "0"};
}  // namespace vars

class SystemVariableTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The table is created only when the base set-up succeeded, since its fatal failure returns
    // just from itself.
    if (HasFatalFailure()) return;
    createTables<zunel::VSV_Record>();
  }
  // Writes the row before anything is read, so that the reading functions find a stored value and
  // do not fall back on the default.
  static void store(const core::SystemVariable& v, const char* value) {
    zunel::VSV.clear();
    zunel::VSV.IDVARIABLE = v.identifier;
    zunel::VSV.TP_VARIABLE = v.type;
    zunel::VSV.DATO = value;
    ASSERT_EQ(zunel::VSV.add(), 0) << kerv::data::lastError().driverMessage;
  }
};

TEST_P(SystemVariableTest, NumericValuesReadAsNumbersAndBlankAsZero) {
  store(vars::Fct_Tp_Filtro, "");
  store(vars::OverCuma, "1");
  // The blanks on both sides must not disturb the conversion, and the decimal part must survive
  // it.
  store(vars::Mch_Detalle, " 2.5 ");
  EXPECT_EQ(core::readNumber(vars::Fct_Tp_Filtro), 0);
  EXPECT_EQ(core::readNumber(vars::OverCuma), 1);
  EXPECT_EQ(core::readNumber(vars::Mch_Detalle), 2.5);
  // The type stored with a variable does not bind the reader: the same row gives 1 as a number and
  // "1" as text.
  EXPECT_EQ(core::readText(vars::OverCuma), "1");
}

TEST_P(SystemVariableTest, MissingVariableReadsItsDefaultAndIsStoredForTheAdministrator) {
  // The default differs from an empty text and has leading zeros, so the check shows both that it
  // is used and that it comes back as text, unchanged.
  const core::SystemVariable branch{"Cod:Ofi", "Codigo de Oficina", core::kTextVariable, "0012"};
  EXPECT_EQ(core::readText(branch), "0012");
  // No row exists yet, so this read returns the default and also stores the variable. The lookups
  // below rely on that side effect.
  EXPECT_EQ(core::readNumber(vars::CIG_Act_CIG), 0);
  zunel::VSV.IDVARIABLE = "CIG:Act_CIG";
  // Finding the row by its key proves that the read above stored it, with the description and type
  // taken from the declaration, where an administrator can then change its value.
  ASSERT_EQ(zunel::VSV.get(zunel::VSV.VSVLLAVE), 0);
  EXPECT_EQ(zunel::VSV.DESCRIPCION.clip(), "Actualizar Ordenes");
  EXPECT_EQ(zunel::VSV.TP_VARIABLE.clip(), "Numerica");
}

KERV_DB_TEST_SUITE(SystemVariableTest);

}  // namespace
