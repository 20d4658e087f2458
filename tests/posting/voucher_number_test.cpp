// Voucher numbers of a posting run: per voucher or one per run, and a rolled-back voucher
// giving its number back.
#include "posting/voucher_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "tests/support/db_test.h"

namespace kerv::posting {
namespace {

// Numbers vouchers against real tables, since what a rollback gives back can be seen only there.
class VoucherNumbers : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::CBT_Record, zunel::CBTN_Record, zunel::VCF_Record>();
    GLO::CIAUSR = "01";
    GLO::CLASE = "P";
    GLO::ANOCNT = "2024";
    GLO::MES = "05";
    // POR_MES decides the period a type is numbered in: CM is numbered by month, CE and CZ by
    // year.
    for (auto [type, porMes] : {std::pair{"CE", ""}, {"CM", "1"}, {"CZ", "0"}}) {
      zunel::CBT.clear();
      zunel::CBT.COMPANIA = "01";
      zunel::CBT.COMPROBANTE = type;
      zunel::CBT.POR_MES = porMes;
      ASSERT_EQ(zunel::CBT.add(), 0) << data::lastError().driverMessage;
    }
  }
  // Stores how class P is numbered: 1 gives each voucher its own number, 0 gives the whole run
  // one.
  static void classNumbering(const char* numXCbte) {
    zunel::VCF.clear();
    zunel::VCF.CLASE = "P";
    zunel::VCF.NUM_X_CBTE = numXCbte;
    ASSERT_EQ(zunel::VCF.add(), 0);
  }
  // One voucher: numbered in its transaction, which commits or rolls back.
  static VoucherNumber voucher(VoucherNumbering& numbering, bool commits,
                               std::string_view type = "CE") {
    data::TransactionGuard transaction;
    EXPECT_EQ(transaction.start(1, {"CBT", "CBTN"}), 0);
    VoucherNumber number = numbering.NewVoucherNumber(type);
    // The commit is tried only for a voucher that should commit and did get a number; each other
    // way out leads to the rollback below.
    const bool committed =
        commits && number.status == NumberStatus::Numbered && transaction.commit() == 0;
    if (!committed) transaction.rollback();
    // Told after the transaction has ended, because only then is it known whether the run may keep
    // the number it drew.
    numbering.voucherEnded(committed);
    return number;
  }
  // Counts the numbers that are still stored, which shows whether a rolled-back one was really
  // given back.
  static std::int64_t issued() { return zunel::CBTN.records(); }
};

TEST_P(VoucherNumbers, PerVoucherModeGivesEachVoucherANumberOfItsOwn) {
  classNumbering("1");
  VoucherNumbering numbering(Numbering::ByClass);
  std::vector<std::string> documents;
  for (int i = 0; i < 3; ++i) documents.push_back(voucher(numbering, true).document);
  EXPECT_EQ(documents, (std::vector<std::string>{"000001", "000002", "000003"}));
}

// The first voucher draws 000001 and rolls back, so the second draws it anew and commits. From
// then on the number belongs to the run: a later rollback does not lose it, and no second one is
// stored.
TEST_P(VoucherNumbers, OneNumberPerRunIsKeptOnlyOnceTheVoucherThatDrewItCommitted) {
  classNumbering("0");
  VoucherNumbering numbering(Numbering::ByClass);
  EXPECT_EQ(voucher(numbering, false).document, "000001");  // rolled back: number given back
  EXPECT_EQ(issued(), 0);
  EXPECT_EQ(voucher(numbering, true).document, "000001");  // drawn again
  EXPECT_EQ(voucher(numbering, false).document, "000001");
  EXPECT_EQ(voucher(numbering, true).document, "000001");
  EXPECT_EQ(issued(), 1);
  // Another voucher type has a run number of its own.
  EXPECT_EQ(voucher(numbering, true, "CZ").document, "000001");
  EXPECT_EQ(issued(), 2);
}

// Class P has no parameter row here. ByClass then falls back to one number for the run, while
// ByClassRequired refuses to number at all.
TEST_P(VoucherNumbers, AMissingClassRowNumbersOncePerRunOrFailsWhenRequired) {
  VoucherNumbering byClass(Numbering::ByClass);
  EXPECT_EQ(voucher(byClass, true).document, "000001");
  EXPECT_EQ(voucher(byClass, true).document, "000001");

  VoucherNumbering required(Numbering::ByClassRequired);
  EXPECT_EQ(voucher(required, true).status, NumberStatus::NoClassParameters);

  VoucherNumbering perVoucher(Numbering::PerVoucher);
  // Continues from 000001, which the first run committed; the refused run in between used up no
  // number.
  EXPECT_EQ(voucher(perVoucher, true).document, "000002");
  EXPECT_EQ(voucher(perVoucher, true).document, "000003");
}

// The period is part of the series: CM counts within 202405 and starts at 000001, apart from the
// yearly types.
TEST_P(VoucherNumbers, TheTypeDecidesThePeriodAndAnUnknownTypeGetsNoNumber) {
  VoucherNumbering numbering(Numbering::PerVoucher);
  EXPECT_EQ(voucher(numbering, true, "CE").period, "2024");
  EXPECT_EQ(voucher(numbering, true, "CZ").period, "2024");
  const VoucherNumber monthly = voucher(numbering, true, "CM");
  EXPECT_EQ(monthly.period, "202405");
  EXPECT_EQ(monthly.document, "000001");

  const VoucherNumber unknown = voucher(numbering, true, "XX");
  EXPECT_EQ(unknown.status, NumberStatus::NoVoucherType);
  EXPECT_EQ(unknown.document, "");
  // After a failed search the buffer must not still hold the type of the voucher before, CM, which
  // a caller could take for the one it asked for.
  EXPECT_TRUE(zunel::CBT.COMPROBANTE.blank());

  GLO::ANOCNT = "";  // a period the numbering cannot take: no number
  EXPECT_EQ(voucher(numbering, true, "CE").status, NumberStatus::NoNumber);
}

KERV_DB_TEST_SUITE(VoucherNumbers);

}  // namespace
}  // namespace kerv::posting
