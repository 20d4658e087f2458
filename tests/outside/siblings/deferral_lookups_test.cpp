/*
 * Opens ten lookup windows through a scripted user and checks which rows they list and what they
 * leave in their record buffer. The fixture fills the tables so that a lookup ignoring its
 * company, agreement or dimension would list more than one row. In a run, the lookup is primed,
 * called with SelectRequest and driven from the test, and the buffer is read as soon as it
 * returns. Choosing a row puts it in the buffer, while closing the window keeps what the caller
 * had there.
 */
#include "outside/siblings/deferral_lookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

using kerv::headless::ScriptedUser;
using Rows = std::vector<std::vector<std::string>>;

class DeferralLookupsTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::PRO_Record, zunel::MND_Record, zunel::TRD_Record, zunel::CNV_Record,
                 zunel::CPTV_Record, zunel::CPD_Record, zunel::TRF_Record, zunel::IPF_Record,
                 zunel::DTS_Record, zunel::DTX_Record, zunel::VKUSR_Record, zunel::VKDER_Record>();
    // The user is an administrator, so the lookups open without any rights being stored in VKDER.
    zunel::VKUSR.clear();
    zunel::VKUSR.IDUSUARIO = "ANA";
    zunel::VKUSR.ADMINISTRADOR = 1;
    ASSERT_EQ(zunel::VKUSR.add(), 0);
    VEK::APLICACION = "KERV";
    VEK::USUARIO = "ANA";
    GLO::CIAUSR = "01";
    // Both companies get the same rows with the company code at the end of the name. With CIAUSR
    // at 01 a lookup should show PUB01 and not PUB02.
    for (const char* company : {"01", "02"}) {
      const std::string c = company;
      add(zunel::TRD, [&](auto& r) {
        r.COMPANIA = c;
        r.TRANSACCION = "PUB" + c;
      });
      add(zunel::CPD, [&](auto& r) {
        r.COMPANIA = c;
        r.CONCEPTO = "CPT" + c;
        r.NTZ = "DB";
      });
      add(zunel::TRF, [&](auto& r) {
        r.COMPANIA = c;
        r.TRANSACCION = "SEG" + c;
      });
      add(zunel::IPF, [&](auto& r) {
        r.COMPANIA = c;
        r.IMPUTACION = "IMP" + c;
      });
      add(zunel::DTX, [&](auto& r) {
        r.COMPANIA = c;
        r.INDICE = "CCOSTO";
        r.CODIGO = "CC" + c;
      });
      // These rows carry no company; the agreement code keeps them apart, and priming CNV02 must
      // list M02 alone.
      add(zunel::CPTV, [&](auto& r) {
        r.CONVENIO = "CNV" + c;
        r.CONCEPTO = "M" + c;
      });
    }
    add(zunel::PRO, [](auto& r) {
      r.IDTERCERO = "830";
      r.RAZONSOCIAL = "Seguros Andinos";
    });
    add(zunel::MND, [](auto& r) {
      r.MONEDA = "COP";
      r.DESCRIPCION = "Peso";
    });
    add(zunel::CNV, [](auto& r) {
      r.CONVENIO = "SALUD";
      r.DESCRIPCION = "Salud";
    });
    // Two dimensions with one value each, again without a company: GLO::INDICE decides which one
    // is listed.
    add(zunel::DTS, [](auto& r) {
      r.INDICE = "PROYECTO";
      r.CODIGO = "P01";
    });
    add(zunel::DTS, [](auto& r) {
      r.INDICE = "UBICACION";
      r.CODIGO = "BOG";
    });
  }
  // The callback receives the table's own record buffer, so the fields it sets are the ones add()
  // inserts. Clearing first keeps values of the previous row out of the new one.
  template <class T, class F>
  static void add(T& table, F fill) {
    table.clear();
    fill(table.record());
    ASSERT_EQ(table.add(), 0);
  }
};

// Each lookup lists only its rows and leaves the picked one in its buffer.
TEST_P(DeferralLookupsTest, EachLookupListsItsRowsAndLeavesThePickInItsBuffer) {
  struct Case {
    const char* title;
    std::function<void()> prime;  // also sets what the lookup narrows to
    std::function<void()> lookup;
    std::string firstCell;
    std::function<std::string()> picked;
  };
  // Two entries set GLO::INDICE in another letter case than the stored rows, Ubicacion for
  // UBICACION and ccosto for CCOSTO, so matching must ignore case. CCOSTO is read from DTX, by
  // company, and UBICACION from DTS.
  const std::vector<Case> cases = {
      {"Terceros", [] {}, oskel::SLCPRO, "830", [] { return zunel::PRO.IDTERCERO.clip(); }},
      {"Monedas", [] {}, oskel::BRWMND, "COP", [] { return zunel::MND.MONEDA.clip(); }},
      {"Plantillas de Diferidos", [] {}, oskim::BRWTRD, "PUB01",
       [] { return zunel::TRD.TRANSACCION.clip(); }},
      {"Convenios", [] {}, oskim::SLCCNV, "SALUD", [] { return zunel::CNV.CONVENIO.clip(); }},
      {"Conceptos del Convenio", [] { zunel::CPTV.CONVENIO = "CNV02"; }, oskim::SLCCPTVCNV, "M02",
       [] { return zunel::CPTV.CONCEPTO.clip(); }},
      {"Conceptos de Diferidos", [] {}, oskim::BRWCPD, "CPT01",
       [] { return zunel::CPD.CONCEPTO.clip(); }},
      {"Transacciones", [] {}, oskup::SLCTRF, "SEG01",
       [] { return zunel::TRF.TRANSACCION.clip(); }},
      {"Imputaciones", [] {}, oskup::SLCIPF, "IMP01", [] { return zunel::IPF.IMPUTACION.clip(); }},
      {"Valores de la Dimension", [] { GLO::INDICE = "Ubicacion"; }, oskan::BRWDTS, "BOG",
       [] { return zunel::DTS.CODIGO.clip(); }},
      {"Valores de la Dimension", [] { GLO::INDICE = "ccosto"; }, oskan::BRWDTX, "CC01",
       [] { return zunel::DTX.CODIGO.clip(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstCell);
    ScriptedUser screen;
    std::string picked;
    // Priming, lookup and reading the buffer happen in one function, in this order, while the test
    // drives the window from outside. The request is set last before the call, so that priming
    // cannot disturb it.
    auto run = screen.start([&] {
      c.prime();
      GLOBALREQUEST = kerv::ui::SelectRequest;
      c.lookup();
      picked = c.picked();
      return GLOBALRESPONSE;
    });
    screen.waitWindow(c.title);
    const Rows rows = screen.rows("?Browse:1");
    // Stops the test here when the count is wrong, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], c.firstCell);
    screen.clickRow("?Browse:1", 1);
    screen.press("?Select");
    // The pick is written by the started function, so it may be read only after waitReturn.
    EXPECT_EQ(screen.waitReturn(run), kerv::ui::RequestCompleted);
    EXPECT_EQ(picked, c.firstCell);
  }
}

TEST_P(DeferralLookupsTest, AClosedLookupLeavesTheBufferAsPrimed) {
  ScriptedUser screen;
  std::string left;
  auto run = screen.start([&] {
    zunel::TRF.clear();
    // Not a stored transaction, so finding it afterwards shows that merely browsing the list did
    // not load a row into the buffer.
    zunel::TRF.TRANSACCION = "TYPED";
    GLOBALREQUEST = kerv::ui::SelectRequest;
    oskup::SLCTRF();
    left = zunel::TRF.TRANSACCION.clip();
    return GLOBALRESPONSE;
  });
  screen.waitWindow("Transacciones");
  screen.press("?Close");
  EXPECT_EQ(screen.waitReturn(run), kerv::ui::RequestCancelled);
  EXPECT_EQ(left, "TYPED");
}

KERV_DB_TEST_SUITE(DeferralLookupsTest);

}  // namespace
