// The inflation adjustment run on both databases: the voucher, its lines and balances, the
// period flag, a regeneration that keeps the document number, and failures that leave the
// old voucher and every balance as they were.
#include "tools/inflation_adjustment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/adjustment_books.h"

namespace kerv::test::adjustment {
namespace {

// Remembers the key and document number of the last committed voucher, so that a later run in the
// same test can regenerate it and the checks can find it.
class InflationAdjustmentTest : public AdjustmentTest {
 protected:
  // Runs the adjustment once for the period in the globals. The accounts are loaded anew on each
  // call, so a test can change mappings, rates or accounts with SQL between two runs and the next
  // run sees the change. Regenerating needs an earlier committed run, as key_ and document_ are
  // empty until then.
  bool run(bool regenerate = false, bool round = false) {
    tools::AdjustmentAccounts accounts;
    tools::LoadAdjustmentAccounts(accounts);
    run_ = {};
    run_.round = round;
    if (regenerate) {
      run_.regenerate = true;
      run_.regeneratedKey = key_;
      run_.regeneratedDocument = document_;
    }
    const bool committed = tools::RunAdjustment(accounts, run_);
    // A refused run leaves key_ and document_ on the old voucher; expectFirstVoucherKept() relies
    // on this to look for the voucher that must have survived.
    if (committed) {
      key_ = run_.newKey;
      document_ = GLO::NRODOCTO.clip();
    }
    return committed;
  }
  // Gives each voucher line as one text. Sorting by CNSTABLA and then TABLA puts the 4705 line
  // before the 4710 line of the same source account, so the order does not depend on how the rows
  // were stored. The amount passes through val, so 40.00 and 40 read alike.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    EXPECT_EQ(WQBS.sql("SELECT CUENTA, TIPO, VALOR, TABLA, CNSTABLA, DOCUMENTO FROM MCH ORDER BY "
                       "CNSTABLA, TABLA"),
              0);
    while (WQBS.next() == 0) {
      out.push_back(WQBS.C1.clip() + " " + WQBS.C2.clip() + " " + toText(val(WQBS.C3.clip())) +
                    " " + WQBS.C4.clip() + " " + WQBS.C5.clip() + " " + WQBS.C6.clip());
    }
    return out;
  }
  // Holds only after a first run at 2.5 %: the amounts 40 and 10 are those of that rate, and key_
  // must still be the key of that run. The total count of 1 also rules out a second voucher left
  // beside the old one.
  void expectFirstVoucherKept() {
    EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE MCPCNS = '" + key_ + "'"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM MCH WHERE MCPCNS = '" + key_ + "'"), 4);
    EXPECT_EQ(moved("4705"), "40|10");
    EXPECT_EQ(moved("4710"), "10|40");
  }

  tools::AdjustmentRun run_;
  std::string key_, document_;
};

TEST_P(InflationAdjustmentTest, BooksTwoLinesPerAdjustableAccountAsOneVoucher) {
  ASSERT_TRUE(run()) << ::testing::PrintToString(log_.lines());
  EXPECT_EQ(document_, "000001");
  // 1105: 1600 x 2.5 % = 40; 1520: -400 x 2.5 % = -10, natures swapped; 2205 is not adjusted,
  // and company 02's mappings are never used.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "4705 DB 40 CUAD 1105|4705 000001", "4710 CR 40 CUAC 1105|4710 000001",
                         "4705 CR 10 CUAD 1520|4705 000001", "4710 DB 10 CUAC 1520|4710 000001"}));
  // LOTE holds 20 characters: the batch label loses its last letter.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE LOTE = 'AJUSTES POR INFLACIO' AND DETALLE = "
                   "'AUTOMATICO DE AJUSTES POR INFLACION' AND TOTALDEBITO = 50 AND TOTALCREDITO "
                   "= 50 AND NROASIENTOS = 4 AND DOCUMENTO = '000001' AND ANO = '2031' AND MES = "
                   "'03' AND COMPROBANTE = 'AI'"),
            1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH WHERE PROGRAMA = 'Kerv:WinAjuste'"), 4);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH WHERE DETALLE = 'Ajustes por Inflacion'"), 4);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH WHERE CCOSTO = 'ADM' AND DIA = '31'"), 4);
  // 4705 takes 40 as debit for 1105 and 10 as credit for 1520, and 4710 takes the mirror image, so
  // each side of the voucher comes to 50.
  EXPECT_EQ(moved("4705"), "40|10");
  EXPECT_EQ(moved("4710"), "10|40");
  EXPECT_EQ(number("SELECT AJUSTADO FROM CPC WHERE ANO = '2031' AND MES = '03'"), 1);
  EXPECT_TRUE(log_.lines().empty());

  // A second first adjustment of the period is refused and changes nothing.
  EXPECT_FALSE(run());
  EXPECT_EQ(log_.lines(),
            std::vector<std::string>{"ERROR AJUSTES POR INFLACION DEL PERIODO   2031 03 YA FUERON "
                                     "REALIZADOS"});
}

TEST_P(InflationAdjustmentTest, ARegenerationReplacesTheVoucherAndKeepsItsNumber) {
  ASSERT_TRUE(run());
  // A new rate makes the new amounts differ from the old ones: 1600 x 5 % = 80 and -400 x 5 % =
  // -20. Had the old lines stayed in the balances, 4705 would show 120|30.
  ASSERT_EQ(WDUM.sql("UPDATE CPC SET PAAG = 5 WHERE MES = '03'"), 0);
  ASSERT_TRUE(run(true)) << ::testing::PrintToString(log_.lines());
  EXPECT_EQ(document_, "000001");
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH"), 4);
  // key_ is by now the key of the second run, so this ties all four lines to the new voucher and
  // to the old number.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH WHERE MCPCNS = '" + key_ +
                   "' AND DOCUMENTO = "
                   "'000001'"),
            4);
  // The old lines came out of the balances: only the new amounts remain.
  EXPECT_EQ(moved("4705"), "80|20");
  EXPECT_EQ(moved("4710"), "20|80");
  // Two runs leave a single numbering row for the voucher type and year.
  EXPECT_EQ(number("SELECT COUNT(*) FROM CBTN"), 1);
}

TEST_P(InflationAdjustmentTest, AFailingRegenerationLeavesTheOldVoucherAndBalances) {
  ASSERT_TRUE(run());
  // One way to spoil the books, the statement that mends them and the exact log expected in
  // between. Mending after each case lets the next one fail for its own reason alone.
  struct Case {
    const char* change;
    const char* undo;
    std::vector<std::string> log;
  };
  for (const Case& c :
       {Case{"UPDATE CPC SET PAAG = 0 WHERE MES = '03'",
             "UPDATE CPC SET PAAG = 2.5 WHERE MES = '03'",
             {"ERROR PAAG DEL PERIODO (2031 03) EN CERO"}},
        Case{"UPDATE CUAD SET CUENTA = '1521' WHERE CUENTA = '1520' AND COMPANIA = '01'",
             "UPDATE CUAD SET CUENTA = '1520' WHERE CUENTA = '1521' AND COMPANIA = '01'",
             {"ERROR CUENTA DE AJUSTE DEBITO PARA CUENTA 1520 NO ENCONTRADA"}},
        Case{"UPDATE CPC SET MES = '00' WHERE MES = '02'",
             "UPDATE CPC SET MES = '02' WHERE MES = '00'",
             {"ERROR PERIODO CONTABLE 2031 02 NO ENCONTRADO"}}}) {
    ASSERT_EQ(WDUM.sql(c.change), 0);
    EXPECT_FALSE(run(true)) << c.change;
    EXPECT_EQ(log_.lines(), c.log) << c.change;
    expectFirstVoucherKept();
    ASSERT_EQ(WDUM.sql(c.undo), 0);
  }
  // With everything mended the regeneration goes through.
  EXPECT_TRUE(run(true)) << ::testing::PrintToString(log_.lines());
}

// The voucher belongs to March, so a session set to April may not replace it. The books have no
// April period either; the test therefore checks that one message is logged, not which one.
TEST_P(InflationAdjustmentTest, OnlyTheVoucherOfThePeriodAndTypeIsRegenerated) {
  ASSERT_TRUE(run());
  GLO::MES = "04";
  EXPECT_FALSE(run(true));
  EXPECT_EQ(log_.lines().size(), 1u);
  GLO::MES = "03";
  expectFirstVoucherKept();
}

// Each adjustable account meets two faults, and both are reported before the run gives up: four
// messages, by account, debit before credit. 2205 is not adjustable and so is not mentioned.
// Company 02 keeps its credit mapping for 1105, which must not fill the gap.
TEST_P(InflationAdjustmentTest, FailuresAreLoggedTogetherAndNothingIsWritten) {
  ASSERT_EQ(WDUM.sql("DELETE FROM CUAC WHERE COMPANIA = '01'"), 0);
  ASSERT_EQ(WDUM.sql("DELETE FROM CUE WHERE CUENTA = '4705'"), 0);
  EXPECT_FALSE(run());
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{
                              "REVISE CUENTA 1105, CUENTA DEBITO DE AJUSTES 4705 NO DEFINIDA",
                              "ERROR CUENTA DE AJUSTE CREDITO PARA CUENTA 1105 NO ENCONTRADA",
                              "REVISE CUENTA 1520, CUENTA DEBITO DE AJUSTES 4705 NO DEFINIDA",
                              "ERROR CUENTA DE AJUSTE CREDITO PARA CUENTA 1520 NO ENCONTRADA"}));
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CBTN"), 0);
  EXPECT_EQ(number("SELECT AJUSTADO FROM CPC WHERE MES = '03'"), 0);

  // With no adjustable account left, the broken mappings no longer matter and the log holds only
  // the two messages about missing records.
  ASSERT_EQ(WDUM.sql("UPDATE CUE SET AJUSTE = 0"), 0);
  EXPECT_FALSE(run());
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"ERROR NO EXISTEN REGISTROS PARA PROCESAR",
                                                    "ERROR NO EXISTEN REGISTROS PARA GENERAR"}));
}

// The month before 01 is month 12 of the year before, hence 2030 12. The books have no row for
// 2031 01 either, yet the missing previous period is the only message.
TEST_P(InflationAdjustmentTest, JanuaryLooksForDecemberAndRoundingGivesWholeUnits) {
  GLO::MES = "01";
  EXPECT_FALSE(run());
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"ERROR PERIODO CONTABLE 2030 12 NO ENCONTRADO"});
  GLO::MES = "03";
  ASSERT_EQ(WDUM.sql("UPDATE CPC SET PAAG = 1.2345 WHERE MES = '03'"), 0);
  ASSERT_TRUE(run(false, true));
  // 1600 x 1.2345 % = 19.752 -> 20; -400 x 1.2345 % = -4.938 -> 5.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE TOTALDEBITO = 25 AND TOTALCREDITO = 25"), 1);
  // Rounding comes after the third parties are added up. Rounded one by one, 1000 and 600 would
  // give 12.345 -> 12 and 7.407 -> 7, so 19 instead of 20.
  EXPECT_EQ(moved("4705"), "20|5");
}

KERV_DB_TEST_SUITE(InflationAdjustmentTest);

}  // namespace
}  // namespace kerv::test::adjustment
