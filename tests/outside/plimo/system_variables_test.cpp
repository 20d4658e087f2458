/*
 * Runs LEERVSV against a VSV table built in SetUp and checks both what it returns and the rows it
 * leaves. A stored row wins over the default passed in, even when its value is blank; a missing
 * one is answered with the default and inserted. The later tests place that insert inside a
 * caller's transaction and under eight threads at once, where the row count tells whether it was
 * undone or doubled.
 */
#include "outside/plimo/system_variables.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "tests/support/db_test.h"

namespace {

using zunel::VSV;

class SystemVariablesTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createTables<zunel::VSV_Record>();
  }
  // A failed ASSERT_EQ leaves just this helper, so the calling test goes on and its later
  // expectations fail too.
  void store(const char* id, const char* value) {
    VSV.clear();
    VSV.IDVARIABLE = id;
    VSV.TP_VARIABLE = "Numerica";
    VSV.DATO = value;
    VSV.DATO_DF = "0";
    ASSERT_EQ(VSV.add(), 0);
  }
};

TEST_P(SystemVariablesTest, ReadsTheStoredValue) {
  store("Fct:Tp_Filtro", "1");
  store("OverCuma", "");
  EXPECT_EQ(
      plimo::LEERVSV("Fct:Tp_Filtro", 0, "Filtrar Contabilización por Periodo", "Numerica", "0"),
      "1");
  // A blank value is given as it is (the caller reads it as 0), not replaced by the default.
  EXPECT_EQ(plimo::LEERVSV("OverCuma", 1, "Debug Contabilizacion", "Numerica", "7"), "");
  // Still the two rows stored above: a read that inserted again for the blank value would make
  // three.
  EXPECT_EQ(VSV.records(), 2);
}

TEST_P(SystemVariablesTest, AMissingVariableGivesTheDefaultAndIsStoredForTheAdministrator) {
  EXPECT_EQ(plimo::LEERVSV("Mch:Detalle", 0, "Detalle de Contabilización por el Tercero",
                           "Numerica", "0"),
            "0");
  VSV.IDVARIABLE = "Mch:Detalle";
  ASSERT_EQ(VSV.get(VSV.VSVLLAVE), 0);
  EXPECT_EQ(VSV.DESCRIPCION.clip(), "Detalle de Contabilización por el Tercero");
  EXPECT_EQ(VSV.TP_VARIABLE.clip(), "Numerica");
  EXPECT_EQ(VSV.DATO.clip(), "0");
  EXPECT_EQ(VSV.DATO_DF.clip(), "0");

  // Once stored, the row is what counts: an edited value is read, whatever the default.
  VSV.DATO = "1";
  // The get above loaded the row into the buffer, so put rewrites it with DATO changed from 0 to
  // 1.
  ASSERT_EQ(VSV.put(), 0);
  EXPECT_EQ(plimo::LEERVSV("Mch:Detalle", 0, "", "Numerica", "0"), "1");
  EXPECT_EQ(VSV.records(), 1);
}

TEST_P(SystemVariablesTest, StoringJoinsTheCallersTransaction) {
  ASSERT_EQ(kerv::data::logout(1, {"VSV"}), 0);
  EXPECT_EQ(plimo::LEERVSV("CIG:Act_CIG", 0, "Actualizar Ordenes", "Numerica", "0"), "0");
  ASSERT_EQ(kerv::data::rollback(), 0);
  EXPECT_EQ(VSV.records(), 0) << "rolled back with the caller's unit";
  EXPECT_EQ(plimo::LEERVSV("CIG:Act_CIG", 0, "Actualizar Ordenes", "Numerica", "0"), "0");
  EXPECT_EQ(VSV.records(), 1) << "stored again by the next read";
}

TEST_P(SystemVariablesTest, ThreadsReadingTheSameMissingVariableAllGetTheDefault) {
  constexpr int kThreads = 8;
  std::vector<std::string> results(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&results, i] {
      // Every thread writes its own element of a vector sized beforehand, so the results need no
      // lock.
      results[static_cast<std::size_t>(i)] = plimo::LEERVSV(
          "Fct:Cont_Tipo", 0, "Contabilizar con Cbte del Tipo de Compromiso", "Numerica", "0");
      kerv::data::closeThreadConnection();
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, "0");
  // Threads that lose the race to insert must still return the default, without adding a second
  // row.
  EXPECT_EQ(VSV.records(), 1);
}

KERV_DB_TEST_SUITE(SystemVariablesTest);

}  // namespace
