// The lists of deferred charges, of their periods and of their items as the browses show them:
// a posted row's cells coloured where the browse colours them, an unposted row's not, and the
// cells the lists compute (the third party's name, the balance left).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "deferred/brw_dfr.h"
#include "deferred/slc_dfr.h"
#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace {

namespace ui = kerv::ui;

constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kPeriods = "?LIST:2";
constexpr const char* kItems = "?LIST";
constexpr ui::CellColors kYellow{ui::kNoColor, 0xFFFF, 0, 0xFFFF};
constexpr ui::CellColors kPaleYellow{ui::kNoColor, 0x80FFFF, 0, 0x80FFFF};
// Default values: what a cell without colours of its own must equal.
constexpr ui::CellColors kPlain{};

class ChargeListsTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::DFR_Record, zunel::DFRP_Record, zunel::DFRI_Record, zunel::PRO_Record,
                 zunel::TRF_Record, zunel::IPF_Record, zunel::CPD_Record, zunel::CUGH_Record,
                 zunel::VSV_Record>();
    // Both browses are granted here, so each test can open its own.
    grant("Kerv:BrwDFR");
    grant("Kerv:SlcDFR");
    // The same company as the charges and periods stored below.
    GLO::CIAUSR = "01";
    zunel::PRO.clear();
    zunel::PRO.IDTERCERO = "T1";
    zunel::PRO.RAZONSOCIAL = "Seguros del Valle";
    ASSERT_EQ(zunel::PRO.add(), 0);
    // A voucher makes the row posted and a blank leaves it pending. Each level gets one of both,
    // so every colour check has its opposite beside it.
    charge("K1", "SG-1", "V-100");
    charge("K2", "SG-2", "");
    period("K1", "K1P1", "V-100");
    period("K1", "K1P2", "");
    // Both items hang from the posted period, so an uncoloured item shows that the colour comes
    // from the item's own voucher.
    item("K1", "K1P1", 1, "V-100");
    item("K1", "K1P1", 2, "");
  }
  static void charge(const char* key, const char* commitment, const char* voucher) {
    zunel::DFR.clear();
    zunel::DFR.CNSDFR = key;
    zunel::DFR.COMPANIA = "01";
    zunel::DFR.IDTERCERO = "T1";
    zunel::DFR.N_FACTURA = commitment;
    // With 400 already deferred, the balance column has 1000 - 400 = 600 to show.
    zunel::DFR.VR_TOTAL = 1000;
    zunel::DFR.ACUM_DIFER = 400;
    zunel::DFR.MCPCNS = voucher;
    ASSERT_EQ(zunel::DFR.add(), 0);
  }
  static void period(const char* charge, const char* key, const char* voucher) {
    zunel::DFRP.clear();
    zunel::DFRP.CNSDFR = charge;
    zunel::DFRP.CNSDFRP = key;
    zunel::DFRP.COMPANIA = "01";
    zunel::DFRP.ANO = "2031";
    // The fourth character of the key numbers the period: K1P1 gives month 01, K1P2 month 02. A
    // key therefore needs at least four characters.
    zunel::DFRP.MES = key[3] == '1' ? "01" : "02";
    zunel::DFRP.MCPCNS = voucher;
    ASSERT_EQ(zunel::DFRP.add(), 0);
  }
  static void item(const char* charge, const char* period, short number, const char* voucher) {
    zunel::DFRI.clear();
    zunel::DFRI.CNSDFR = charge;
    zunel::DFRI.CNSDFRP = period;
    zunel::DFRI.N_CUOTA = number;
    zunel::DFRI.VR_TOTAL = 100;
    zunel::DFRI.MCPCNS = voucher;
    ASSERT_EQ(zunel::DFRI.add(), 0);
  }
  // The 1-based row of `list` whose cell `column` (1-based) is `text`; 0 when none.
  std::size_t rowOf(const char* list, std::size_t column, const std::string& text) const {
    const auto rows = user_.rows(list);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Columns count from 1 here and from 0 in the row, so `column` must be at least 1.
      if (rows[i][column - 1] == text) return i + 1;
    }
    return 0;
  }
  // The charges list's posted commitment (SG-1) in `posted` colours, the pending one (SG-2)
  // plain, both with their third party's name; the posted one's row.
  std::size_t expectCommitments(const ui::CellColors& posted) const {
    const std::size_t postedRow = rowOf(kCharges, 1, "SG-1");
    const std::size_t pendingRow = rowOf(kCharges, 1, "SG-2");
    EXPECT_NE(postedRow, 0u);
    EXPECT_NE(pendingRow, 0u);
    // ASSERT macros cannot be used in a function that returns a value. Returning 0 avoids reading
    // a row that is not there and lets the caller stop.
    if (postedRow == 0 || pendingRow == 0) return 0;
    // Two cells are compared, so a colour spread beyond the commitment also fails.
    EXPECT_EQ(colors(kCharges, postedRow, 2), (std::vector{posted, kPlain}));
    EXPECT_EQ(colors(kCharges, pendingRow, 2), (std::vector{kPlain, kPlain}));
    EXPECT_EQ(user_.rows(kCharges)[postedRow - 1][2], "Seguros del Valle");
    return postedRow;
  }
  // The colours of the cells 1 to `count` of a row.
  std::vector<ui::CellColors> colors(const char* list, std::size_t row, std::size_t count) const {
    // Collected into one vector, so that a single comparison covers the cells and a failure prints
    // them together.
    std::vector<ui::CellColors> out;
    for (std::size_t c = 1; c <= count; ++c) out.push_back(user_.colors(list, row, c));
    return out;
  }
  kerv::headless::ScriptedUser user_;
};

TEST_P(ChargeListsTest, TheChargesBrowseColoursThePostedCommitmentPeriodAndItem) {
  auto run = user_.start([] {
    kerv::deferred::KERV_BRWDFR();
    return 0;
  });
  user_.waitWindow("Diferidos");
  const std::size_t posted = expectCommitments(kYellow);
  ASSERT_NE(posted, 0u);
  // The tenth cell, from VR_TOTAL less ACUM_DIFER of the posted charge.
  EXPECT_EQ(user_.rows(kCharges)[posted - 1][9], "600.00") << "the balance left";

  // Selecting the charge fills the period list, so the rows below can be looked up only after this
  // click.
  user_.clickRow(kCharges, posted);
  const std::size_t postedMonth = rowOf(kPeriods, 3, "01");
  const std::size_t pendingMonth = rowOf(kPeriods, 3, "02");
  ASSERT_NE(postedMonth, 0u);
  ASSERT_NE(pendingMonth, 0u);
  // The fourth cell is included to show where the colour ends.
  EXPECT_EQ(colors(kPeriods, postedMonth, 4), (std::vector{kYellow, kYellow, kYellow, kPlain}))
      << "the commitment, year and month of a posted period";
  EXPECT_EQ(colors(kPeriods, pendingMonth, 4), (std::vector{kPlain, kPlain, kPlain, kPlain}));

  user_.clickRow(kPeriods, postedMonth);
  // Checked before the rows are looked up by number; both items belong to the period clicked.
  ASSERT_EQ(user_.rows(kItems).size(), 2u);
  // Only the item's number is coloured; the cell beside it stays plain.
  EXPECT_EQ(colors(kItems, rowOf(kItems, 1, "1"), 2), (std::vector{kYellow, kPlain}));
  EXPECT_EQ(colors(kItems, rowOf(kItems, 1, "2"), 2), (std::vector{kPlain, kPlain}));
  user_.press("?Close");
  user_.waitReturn(run);
}

TEST_P(ChargeListsTest, TheSelectionBrowseShowsAPostedCommitmentOnPaleYellow) {
  auto run = user_.start([] {
    kerv::deferred::KERV_SLCDFR();
    return 0;
  });
  user_.waitWindow("Seleccion de Diferidos");
  // The row returned is not needed here: the checks inside are the whole test, with the paler
  // colour as the one difference.
  expectCommitments(kPaleYellow);
  // This window's button is spelled in capitals, unlike ?Close in the charges browse.
  user_.press("?CLOSE");
  user_.waitReturn(run);
}

KERV_DB_TEST_SUITE(ChargeListsTest);

}  // namespace
