// The posting state a commitment takes from its items, and the marking of a posted item.
#include "posting/commitment_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/core/log_folder.h"
#include "tests/support/db_test.h"

namespace kerv::posting {
namespace {

using zunel::FCT;
using zunel::FCTI;

struct Item {
  const char* nota;
  const char* mcpcns;
};

class CommitmentState : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::FCT_Record, zunel::FCTI_Record, zunel::WDUM_Record>();
    GLO::ANO = "2024";
    GLO::MES = "05";
  }
  static void commitment(const char* key, const std::vector<Item>& items) {
    FCT.clear();
    FCT.CNSFCT = key;
    FCT.N_FACTURA = std::string("F-") + key;
    FCT.EST_CONTAB = "P";
    FCT.ANOCNT = "2023";
    FCT.MESCNT = "12";
    FCT.COMPROBANTE = "CP";
    FCT.DOCUMENTO = "000123";
    ASSERT_EQ(FCT.add(), 0) << data::lastError().driverMessage;
    std::int16_t n = 0;
    for (const Item& item : items) {
      FCTI.clear();
      FCTI.CNSFCT = key;
      FCTI.N_CUOTA = ++n;
      FCTI.N_NOTA = item.nota;
      FCTI.MCPCNS = item.mcpcns;
      ASSERT_EQ(FCTI.add(), 0) << data::lastError().driverMessage;
    }
  }
  static std::string stateOf(const char* key) {
    FCT.CNSFCT = key;
    EXPECT_EQ(FCT.get(FCT.FCTLLAVE0), 0);
    return FCT.EST_CONTAB.clip() + "|" + FCT.ANOCNT.clip() + FCT.MESCNT.clip() + "|" +
           FCT.COMPROBANTE.clip() + FCT.DOCUMENTO.clip();
  }
};

TEST_P(CommitmentState, IsComputedFromTheItemsOtherThanRetentions) {
  test::LogFolder log;
  commitment("K1", {{"R", ""}, {"R", ""}});                  // retentions only
  commitment("K2", {{"", "K2"}, {"", "K2"}, {"", ""}});      // two of three own items posted
  commitment("K3", {{"", ""}, {"N-7", ""}});                 // nothing posted
  commitment("K4", {{"", "K4"}, {"N-7", "K4"}, {"R", ""}});  // every counted item posted
  std::uint8_t error = 0;
  for (const char* key : {"K1", "K2", "K3", "K4"}) {
    EXPECT_TRUE(UpdateCommitmentState(key, std::string("F-") + key, error)) << key;
  }
  EXPECT_EQ(error, 0);
  EXPECT_EQ(stateOf("K1"), "C|202405|");
  EXPECT_EQ(stateOf("K2"), "P|202312|");
  EXPECT_EQ(stateOf("K3"), "|202312|");
  EXPECT_EQ(stateOf("K4"), "C|202405|");

  EXPECT_FALSE(UpdateCommitmentState("K9", "F-K9", error));
  EXPECT_EQ(error, 1);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"ERROR FACTURA NO ENCONTRADA PARA ACTUALIZAR F-K9"}));
}

TEST_P(CommitmentState, AnItemIsMarkedPostedByOneVoucherOnly) {
  commitment("K1", {{"", ""}, {"", "OTRO"}});
  EXPECT_EQ(MarkItemPosted("K1", 1, "K1"), 0);
  // Never twice, not even by the same voucher key: a second run would double the voucher.
  EXPECT_EQ(MarkItemPosted("K1", 1, "K1"), data::kNotFound);
  EXPECT_EQ(MarkItemPosted("K1", 2, "K1"), data::kNotFound);
  EXPECT_EQ(MarkItemPosted("K1", 3, "K1"), data::kNotFound);
  FCTI.CNSFCT = "K1";
  FCTI.N_CUOTA = 2;
  ASSERT_EQ(FCTI.get(FCTI.FCTILLAVE), 0);
  EXPECT_EQ(FCTI.MCPCNS.clip(), "OTRO");
  FCTI.N_CUOTA = 1;
  ASSERT_EQ(FCTI.get(FCTI.FCTILLAVE), 0);
  EXPECT_EQ(FCTI.MCPCNS.clip(), "K1");
}

KERV_DB_TEST_SUITE(CommitmentState);

}  // namespace
}  // namespace kerv::posting
