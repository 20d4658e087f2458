/*
 * Builds a small set of books in newly created tables before each test and reads balances back
 * with SQL afterwards. SetUp sets the session globals, then inserts rows through static helpers
 * that clear a shared record buffer, fill it and assert that add() returns 0. Test fixtures derive
 * from this class, put their own setup after this one, and compare results through number(),
 * moved() and the log folder. The queries share the WDUM buffer, so one result has to be read
 * before the next query starts.
 */
#pragma once
// The books of the inflation adjustment tests: company 01 with periods February and March
// 2031 (PAAG 2.5 in March), voucher type "AI" numbered per year, adjustable accounts 1105
// (opening balances 1000 and 600 under two third parties) and 1520 (-400), the
// non-adjustable 2205 (5000), their adjustment accounts 4705 (debit side) and 4710 (credit
// side); company 02 has mappings of its own for 1105 that must never be used.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace kerv::test::adjustment {

using namespace zunel;

inline constexpr const char* kCompany = "01";

class AdjustmentTest : public ProcedureTest {
 protected:
  // A failed ASSERT in a helper leaves only that helper, so SetUp carries on with the next one. A
  // derived SetUp that does more work has to test HasFatalFailure() after calling this.
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<MCP_Record, MCH_Record, SAC_Record, CBT_Record, CBTN_Record, CPC_Record,
                 CUE_Record, CUAC_Record, CUAD_Record, VCF_Record, VCT_Record, VSV_Record>();
    GLO::CIAUSR = kCompany;
    GLO::IDSEDE = "S1";
    GLO::USUARIO = "ANA";
    GLO::GRUPO = "CONT";
    GLO::ANO = "2031";
    GLO::MES = "03";
    GLO::ANOCNT = "2031";
    GLO::COMPROBANTE = "AI";
    GLO::NRODOCTO = "";
    GLO::MODONUM = "Automatico";
    GLO::F_I = makeDate(3, 31, 2031);
    // The run for March looks up the previous month as well, so February needs a row even though
    // its rate is 0.
    period("2031", "02", 0);
    period("2031", "03", 2.5);
    CBT.clear();
    CBT.COMPANIA = kCompany;
    CBT.COMPROBANTE = "AI";
    CBT.DESCRIPCION = "Ajustes por inflacion";
    CBT.POR_MES = "0";
    ASSERT_EQ(CBT.add(), 0);
    VCF.clear();
    VCF.CLASE = "A";
    VCF.COMPROBANTE = "AI";
    ASSERT_EQ(VCF.add(), 0);
    VCT.clear();
    VCT.COMPANIA = kCompany;
    VCT.FCIERRE = makeDate(12, 31, 2031);
    ASSERT_EQ(VCT.add(), 0);
    account("1105", 1);
    account("1520", 1);
    account("2205", 0);
    account("4705", 0);
    account("4710", 0);
    for (const char* a : {"1105", "1520", "2205"}) mapping(kCompany, a, "4705", "4710");
    mapping("02", "1105", "9999", "9998");
    balance("1105", "P1", 1000);
    balance("1105", "P2", 600);
    balance("1520", "", -400);
    balance("2205", "", 5000);
  }

  static void period(const char* year, const char* month, double paag) {
    CPC.clear();
    CPC.COMPANIA = kCompany;
    CPC.ANO = year;
    CPC.MES = month;
    CPC.F_INICIAL = makeDate(std::stoi(month), 1, std::stoi(year));
    // Day 28 exists in every month, so no month length is needed; March therefore ends on the 28th
    // here, while GLO::F_I is the 31st.
    CPC.F_FINAL = makeDate(std::stoi(month), 28, std::stoi(year));
    CPC.PAAG = paag;
    ASSERT_EQ(CPC.add(), 0);
  }
  static void account(const char* code, std::int16_t adjustable) {
    CUE.clear();
    CUE.COMPANIA = kCompany;
    CUE.CUENTA = code;
    CUE.NOMCUENTA = std::string("Cuenta ") + code;
    CUE.AJUSTE = adjustable;
    ASSERT_EQ(CUE.add(), 0);
  }
  static void mapping(const char* company, const char* code, const char* debit,
                      const char* credit) {
    CUAD.clear();
    CUAD.COMPANIA = company;
    CUAD.CUENTA = code;
    CUAD.CUENTADB = debit;
    CUAD.CCOSTO = "ADM";
    ASSERT_EQ(CUAD.add(), 0);
    CUAC.clear();
    CUAC.COMPANIA = company;
    CUAC.CUENTA = code;
    CUAC.CUENTACR = credit;
    CUAC.CCOSTO = "ADM";
    ASSERT_EQ(CUAC.add(), 0);
  }
  // Sets the opening balance only. SetUp makes no SAC row for 4705 or 4710, so what moved() finds
  // there comes from the run.
  static void balance(const char* code, const char* third, double opening) {
    SAC.clear();
    SAC.COMPANIA = kCompany;
    SAC.ANO = "2031";
    SAC.MES = "03";
    SAC.CUENTA = code;
    SAC.IDTERCERO = third;
    SAC.SALDOINICIAL = opening;
    ASSERT_EQ(SAC.add(), 0);
  }

  static double number(const std::string& sql) {
    WDUM.clear();
    EXPECT_EQ(WDUM.sql(sql), 0) << sql;
    // -1 marks an empty result, a value that no count can return.
    if (WDUM.next() != 0) return -1;
    return val(WDUM.C1.clip());
  }
  // The adjustment account's balance movements, "debits|credits".
  static std::string moved(const char* code) {
    const std::string where = std::string(
                                  " FROM SAC WHERE COMPANIA = '01' AND ANO = '2031' AND "
                                  "MES = '03' AND CUENTA = '") +
                              code + "'";
    // Each sum covers all third parties of the account in March. The cast cuts fractions, so 40.75
    // would read as 40.
    return std::to_string(static_cast<long long>(number("SELECT SUM(DEBITOS)" + where))) + "|" +
           std::to_string(static_cast<long long>(number("SELECT SUM(CREDITOS)" + where)));
  }

  LogFolder log_;
};

}  // namespace kerv::test::adjustment
