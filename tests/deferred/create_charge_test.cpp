// FN_CREARDFR called as the browse calls it: the charge's periods and items rebuilt in one
// unit, nothing written when anything fails or something of the charge is posted, and the
// delete of a charge.
#include "deferred/create_charge.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/process_log.h"
#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace {

namespace deferred = kerv::deferred;

using kerv::headless::ScriptedUser;
namespace ui = kerv::ui;

constexpr const char* kCharge = "0101K1";

// Each test starts with one charge, a transaction whose two lines take 60 and 40 %, and an old
// unposted item that a rebuild has to replace.
class CreateChargeTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::DFR_Record, zunel::DFRP_Record, zunel::DFRI_Record, zunel::FCT_Record,
                 zunel::VCF_Record, zunel::TRF_Record, zunel::TRFI_Record, zunel::TRFP_Record,
                 zunel::PDR_Record, zunel::PDRI_Record, zunel::IPFR_Record, zunel::DTUP_Record,
                 zunel::TRC_Record, zunel::CUGH_Record, zunel::CUE_Record, zunel::VSV_Record,
                 zunel::WDUM_Record>();
    GLO::CIAUSR = "01";
    GLO::USUARIO = "ANA";
    kerv::core::ResetProcessLog();
    zunel::TRF.clear();
    zunel::TRF.COMPANIA = "01";
    zunel::TRF.TRANSACCION = "SEGUROS";
    ASSERT_EQ(zunel::TRF.add(), 0);
    line("GASTO", "P", 60, 1);
    line("AMORT", "P", 40, 2);
    // V_DIFERIDO, VR_TOTAL and AMORTIZACION are left unset, so the values read back after a
    // rebuild must have been written by the function.
    zunel::DFR.clear();
    zunel::DFR.CNSDFR = kCharge;
    zunel::DFR.COMPANIA = "01";
    zunel::DFR.N_FACTURA = "SG-1";
    zunel::DFR.TRANSACCION = "SEGUROS";
    zunel::DFR.TIPO_CAL = "C";
    zunel::DFR.IND_TASA = "0";
    ASSERT_EQ(zunel::DFR.add(), 0);
    // December 2023 lies outside the January to March span that group() asks for, so an old row
    // that survived a rebuild would appear as an extra entry in items().
    oldItem("0101K1202312", 1, "");
  }
  // Item 1 becomes the debit line and any other number a credit line.
  static void line(const char* imputation, const char* rule, double value, int item) {
    zunel::TRFI.clear();
    zunel::TRFI.COMPANIA = "01";
    zunel::TRFI.TRANSACCION = "SEGUROS";
    zunel::TRFI.IMPUTACION = imputation;
    zunel::TRFI.TP_FACTOR = rule;
    zunel::TRFI.VALOR = value;
    zunel::TRFI.DB_CR = item == 1 ? "DB" : "CR";
    zunel::TRFI.ITEM = static_cast<std::int16_t>(item);
    ASSERT_EQ(zunel::TRFI.add(), 0);
  }
  static void oldItem(const char* period, int number, const char* voucher) {
    zunel::DFRP.clear();
    zunel::DFRP.CNSDFR = kCharge;
    zunel::DFRP.CNSDFRP = period;
    zunel::DFRP.add();
    zunel::DFRI.clear();
    zunel::DFRI.CNSDFR = kCharge;
    zunel::DFRI.CNSDFRP = period;
    zunel::DFRI.N_CUOTA = static_cast<std::int16_t>(number);
    zunel::DFRI.VR_TOTAL = 77;
    zunel::DFRI.MCPCNS = voucher;
    ASSERT_EQ(zunel::DFRI.add(), 0);
  }
  // Request 2 rebuilds the charge and 3 deletes it, as the tests below show. The dates cover
  // exactly the three months given in AMORTIZACION, so a value of 1000 makes months of 333.33.
  static deferred::GDFR_Group group(double value, std::uint8_t request = 2) {
    deferred::GDFR_Group g;
    g.VALOR = value;
    g.REQUEST = request;
    g.TRANSACCION = "SEGUROS";
    g.CNSDFR = kCharge;
    g.F_INICIAL = kerv::makeDate(1, 1, 2024);
    g.F_FINAL = kerv::makeDate(3, 31, 2024);
    g.AMORTIZACION = 3;
    g.IND_CONVENIO = "N";
    return g;
  }
  // Runs the function and answers its messages, which it returns ("caption: text").
  std::vector<std::string> create(deferred::GDFR_Group g) {
    // The lambda holds its own copy of the group, and it is mutable so that the function may be
    // given a non-const one. Anything the function changes in the group stays in that copy.
    auto run = user_.start([g]() mutable {
      deferred::FN_CREARDFR(g);
      return 0;
    });
    std::vector<std::string> said;
    for (;;) {
      // Lets the run come to rest before looking for a message. Each message is answered with OK,
      // since the run may be waiting on it, and the return is awaited only once none is pending.
      user_.settle();
      if (!user_.messagePending()) break;
      const ui::Message m = user_.expectMessage();
      said.push_back(m.caption + ": " + m.text);
      user_.answer(ui::OK);
    }
    user_.waitReturn(run);
    return said;
  }
  // Period, number, `field` (the concept unless the caller says) and value of the items.
  static std::vector<std::string> items(const std::string& field = "DFRI.CPTODFR",
                                        const std::string& where = "") {
    // The ORDER BY fixes the sequence, so that tests can compare whole vectors. C1 to C4 take the
    // selected columns by position, which is why a caller may replace the third one through
    // `field`.
    std::vector<std::string> out;
    zunel::WDUM.sql("SELECT DFRI.CNSDFRP, DFRI.N_CUOTA, " + field + ", DFRI.VR_TOTAL FROM DFRI" +
                    where + " ORDER BY DFRI.CNSDFRP, DFRI.N_CUOTA");
    while (zunel::WDUM.next() == 0) {
      out.push_back(zunel::WDUM.C1.clip() + " " + zunel::WDUM.C2.clip() + " " +
                    zunel::WDUM.C3.clip() + " " + zunel::WDUM.C4.clip());
    }
    return out;
  }
  // Gives -1 when no row can be read, so that a failed query does not pass for an empty table.
  static int count(const char* table) {
    zunel::WDUM.sql(std::string("SELECT COUNT(*) FROM ") + table);
    return zunel::WDUM.next() == 0 ? std::stoi(zunel::WDUM.C1.clip()) : -1;
  }
  std::string log() const {
    std::string all;
    for (const std::string& l : log_.lines()) all += l + "\n";
    return all;
  }

  // Members are destroyed in reverse order, so the scripted user goes before the log folder.
  kerv::test::LogFolder log_;
  ScriptedUser user_;
};

TEST_P(CreateChargeTest, RebuildsPeriodsAndItemsThatAddUpToTheCharge) {
  EXPECT_EQ(create(group(1000)), std::vector<std::string>{"Diferidos: Proceso Realizado "});
  // GASTO gets 60 % of 333.33, which is 200 each month. AMORT gets 133.33, rounded to 133.3 twice,
  // and the last month takes 400 - 266.6 = 133.4. The old December item must be gone for the lists
  // to match.
  EXPECT_EQ(items(),
            (std::vector<std::string>{"0101K1202401 1 GASTO 200", "0101K1202401 2 AMORT 133.3",
                                      "0101K1202402 1 GASTO 200", "0101K1202402 2 AMORT 133.3",
                                      "0101K1202403 1 GASTO 200", "0101K1202403 2 AMORT 133.4"}));
  EXPECT_EQ(count("DFRP"), 3);
  // Clears the record and reads it again by key, so the checks see what the table holds rather
  // than what was left in memory.
  zunel::DFR.clear();
  zunel::DFR.CNSDFR = kCharge;
  ASSERT_EQ(zunel::DFR.get(zunel::DFR.DFRLLAVE0), 0);
  EXPECT_DOUBLE_EQ(zunel::DFR.V_DIFERIDO, 1000);
  EXPECT_DOUBLE_EQ(zunel::DFR.VR_TOTAL, 1000);
  EXPECT_DOUBLE_EQ(zunel::DFR.AMORTIZACION, 3);
}

// The expense line carries the whole month and is spread 60 / 40 over two cost centres: the
// rows of every month add up to its item, each but the last rounded (whole units under
// "DFR:RoundDFR" 1, else cents), the last taking the remainder.
TEST_P(CreateChargeTest, RowsSpreadOverCostCentresAddUpToTheirItem) {
  // At 100 % the line's items are 333.3, 333.3 and 333.4; IND_PROCESO goes with the TRFP row
  // below, which names the process that spreads them.
  ASSERT_EQ(zunel::WDUM.sql("UPDATE TRFI SET VALOR = 100, IND_PROCESO = '1' WHERE IMPUTACION = "
                            "'GASTO'"),
            0);
  zunel::TRFP.clear();
  zunel::TRFP.COMPANIA = "01";
  zunel::TRFP.TRANSACCION = "SEGUROS";
  zunel::TRFP.IMPUTACION = "GASTO";
  zunel::TRFP.ITEM = 1;
  zunel::TRFP.PROCESO = "CENTROS";
  ASSERT_EQ(zunel::TRFP.add(), 0);
  zunel::PDR.clear();
  zunel::PDR.PROCESO = "CENTROS";
  zunel::PDR.INDICE = "Ccosto";
  ASSERT_EQ(zunel::PDR.add(), 0);
  for (auto [centre, rate] : {std::pair{"ADM", 60.0}, std::pair{"VTA", 40.0}}) {
    zunel::PDRI.clear();
    zunel::PDRI.PROCESO = "CENTROS";
    zunel::PDRI.TP_FACTOR = "P";
    zunel::PDRI.VALOR = rate;
    zunel::PDRI.DATO = centre;
    ASSERT_EQ(zunel::PDRI.add(), 0);
  }
  // The row is added without a value; each case sets DATO before it runs the function.
  zunel::VSV.clear();
  zunel::VSV.IDVARIABLE = "DFR:RoundDFR";
  zunel::VSV.TP_VARIABLE = "Numerica";
  ASSERT_EQ(zunel::VSV.add(), 0);
  // With 1, 60 % of 333.3 is 199.98, rounded to 200, which leaves 133.3; in the last month 200.04
  // becomes 200 and leaves 133.4. With 0 the cents stay: 199.98 and 133.32, then 200.04 and
  // 133.36. The query picks GASTO rows only, so the numbers need not start at 1.
  const struct {
    const char* rounding;
    std::vector<std::string> rows;
  } cases[] = {
      {"1",
       {"0101K1202401 2 ADM 200", "0101K1202401 3 VTA 133.3", "0101K1202402 2 ADM 200",
        "0101K1202402 3 VTA 133.3", "0101K1202403 2 ADM 200", "0101K1202403 3 VTA 133.4"}},
      {"0",
       {"0101K1202401 2 ADM 199.98", "0101K1202401 3 VTA 133.32", "0101K1202402 2 ADM 199.98",
        "0101K1202402 3 VTA 133.32", "0101K1202403 2 ADM 200.04", "0101K1202403 3 VTA 133.36"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(zunel::WDUM.sql(std::string("UPDATE VSV SET DATO = '") + c.rounding +
                              "' WHERE IDVARIABLE = 'DFR:RoundDFR'"),
              0);
    // The second case rebuilds what the first one wrote, so it also shows that spread rows are
    // replaced and not added to.
    EXPECT_EQ(create(group(1000)), std::vector<std::string>{"Diferidos: Proceso Realizado "});
    EXPECT_EQ(items("DFRI.CCOSTO", " WHERE DFRI.CPTODFR = 'GASTO'"), c.rows)
        << "DFR:RoundDFR " << c.rounding;
  }
}

TEST_P(CreateChargeTest, AFailureOrAPostedItemLeavesTheChargeAsItWas) {
  const std::vector<std::string> before = items();
  deferred::GDFR_Group unknown = group(1000);
  zunel::DFR.clear();
  zunel::DFR.CNSDFR = kCharge;
  zunel::DFR.get(zunel::DFR.DFRLLAVE0);
  // Only the stored charge gets the unknown transaction, while the group still says SEGUROS. The
  // log names NOEXISTE, so the function goes by the row.
  zunel::DFR.TRANSACCION = "NOEXISTE";
  ASSERT_EQ(zunel::DFR.put(), 0);
  EXPECT_EQ(create(unknown), std::vector<std::string>{"Diferidos: Proceso No Realizado"});
  EXPECT_NE(log().find("ERROR TRANSACCIÓN DE DIFERIDOS NOEXISTE NO DEFINIDA"), std::string::npos);
  EXPECT_EQ(items(), before);

  // Restores a valid transaction, so that the refusals that follow can come only from the posted
  // item.
  zunel::DFR.TRANSACCION = "SEGUROS";
  ASSERT_EQ(zunel::DFR.put(), 0);
  // One posted item in an older period is enough to refuse the whole charge, though the December
  // item has no voucher. The snapshot is taken after this insert because the table now holds two
  // items.
  oldItem("0101K1202311", 1, "MCP-9");
  const std::vector<std::string> posted = items();
  EXPECT_EQ(create(group(1000)),
            (std::vector<std::string>{" No se Regenera SG-1: Diferido Contabilizado ",
                                      "Diferidos: Proceso No Realizado"}));
  EXPECT_EQ(items(), posted);
  // A delete request is refused with the same two messages as a rebuild: first the reason, with
  // the invoice number, then the general result.
  EXPECT_EQ(create(group(1000, 3)),
            (std::vector<std::string>{" No se Regenera SG-1: Diferido Contabilizado ",
                                      "Diferidos: Proceso No Realizado"}));
  EXPECT_EQ(items(), posted);
  EXPECT_EQ(count("DFR"), 1);
}

TEST_P(CreateChargeTest, NoValueChangesNothingAndADeleteTakesEverything) {
  const std::vector<std::string> before = items();
  // A value of 0 ends the rebuild before the old item is touched, and the message carries the
  // request's number.
  EXPECT_EQ(create(group(0)),
            std::vector<std::string>{"Diferidos: Proceso No Realizado GDFR:Request 2"});
  EXPECT_EQ(items(), before);
  // The delete ends with the same wording although it removes everything, so the row counts prove
  // it, not the message.
  EXPECT_EQ(create(group(1000, 3)),
            std::vector<std::string>{"Diferidos: Proceso No Realizado GDFR:Request 3"});
  EXPECT_EQ(count("DFR") + count("DFRP") + count("DFRI"), 0);
}

KERV_DB_TEST_SUITE(CreateChargeTest);

}  // namespace
