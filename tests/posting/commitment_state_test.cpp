// The posting state a commitment takes from its items, and the marking of a posted item.
#include "posting/commitment_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/text.h"
#include "tests/core/log_folder.h"
#include "tests/support/db_test.h"

namespace kerv::posting {
namespace {

using zunel::FCT;
using zunel::FCTI;

// Stores commitments with their items in a test database, runs the state update or the item
// marking on them, and reads the rows back. A commitment starts as partly posted, in period
// 2023/12 and with a voucher, while the globals hold 2024/05, so each field the update touches
// shows a visible change. FCT and FCTI are shared record buffers: the helpers fill them to add a
// row and overwrite them to read one, so a test has to set the key fields before each read. The
// rule is checked both as C++ arithmetic and as the SQL statement, which have to agree.
struct Item {
  const char* nota;
  const char* mcpcns;
};

class CommitmentState : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the tables would be created on a database that failed to open.
    if (HasFatalFailure()) return;
    createTables<zunel::FCT_Record, zunel::FCTI_Record, zunel::WDUM_Record>();
    GLO::ANO = "2024";
    GLO::MES = "05";
  }
  // Returns void because ASSERT_EQ needs it; a failed add ends this helper but not the test that
  // called it.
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
      // Items are numbered from 1 in list order, and the tests address them by that number.
      FCTI.N_CUOTA = ++n;
      FCTI.N_NOTA = item.nota;
      FCTI.MCPCNS = item.mcpcns;
      ASSERT_EQ(FCTI.add(), 0) << data::lastError().driverMessage;
    }
  }
  // Joins state, period and voucher into one text; a commitment as first stored reads
  // "P|202312|CP000123". The read is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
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
  // No item is counted here, and zero posted of zero counted is complete, so the period moves to
  // 2024/05.
  EXPECT_EQ(stateOf("K1"), "C|202405|");
  // The state was already "P" and the period stays, so only the emptied voucher shows that the
  // update ran.
  EXPECT_EQ(stateOf("K2"), "P|202312|");
  EXPECT_EQ(stateOf("K3"), "|202312|");
  EXPECT_EQ(stateOf("K4"), "C|202405|");

  // K9 was not stored: the call returns false, sets the error and logs the invoice it was given.
  // The log holds that one line, so the four earlier updates wrote none.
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
  // Item 2 belongs to another voucher and item 3 does not exist; both give the same result as an
  // item already marked.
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

// The unit's statement on sets of items, against postingStateOf; a key of blanks only is
// stored as it is (not as the record layer would write it).
TEST_P(CommitmentState, TheUnitsStatementCountsTheItemsOtherThanRetentions) {
  struct Case {
    const char* key;
    std::vector<Item> items;
    std::string_view state;
  };
  // K6 and K7 differ from the plain cases by a retention whose own key must not matter; K8 has a
  // key of blanks, which counts as not posted.
  const std::vector<Case> cases = {
      {"K1", {}, kCompletelyPosted},
      {"K2", {{"R", ""}}, kCompletelyPosted},
      {"K3", {{"", ""}, {"N-7", ""}}, kNotPosted},
      {"K4", {{"", "K4"}, {"", ""}}, kPartlyPosted},
      {"K5", {{"", "K5"}, {"N-7", "K5"}}, kCompletelyPosted},
      {"K6", {{"", ""}, {"R", "K6"}}, kNotPosted},
      {"K7", {{"", "K7"}, {"R", ""}}, kCompletelyPosted},
      {"K8", {{"", "K8"}, {"", "   "}}, kPartlyPosted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    commitment(c.key, c.items);
    std::int64_t counted = 0;
    std::int64_t posted = 0;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      const Item& item = c.items[i];
      // The index starts at 0 and N_CUOTA at 1, hence i + 1.
      ASSERT_EQ(zunel::WDUM.sql("UPDATE FCTI SET MCPCNS = '" + std::string(item.mcpcns) +
                                "' WHERE CNSFCT = '" + c.key +
                                "' AND N_CUOTA = " + std::to_string(i + 1)),
                0);
      // Skipped only after its key is stored, so the statement still meets a posted retention in
      // K6 and has to leave it out itself.
      if (std::string_view(item.nota) == "R") continue;
      ++counted;
      // For K8 the three blanks clip to nothing, giving 2 counted and 1 posted: partly posted.
      if (!clip(item.mcpcns).empty()) ++posted;
    }
    EXPECT_EQ(postingStateOf(counted, posted), c.state);
    ASSERT_EQ(core::send(zunel::WDUM, CommitmentStateStatement(c.key)), 0);
    // Commitments of the earlier cases are still in the table, so one changed row also shows that
    // the statement keeps to its key.
    EXPECT_EQ(data::connection().changes(), 1);
    const char* period = c.state == kCompletelyPosted ? "202405" : "202312";
    EXPECT_EQ(stateOf(c.key), std::string(c.state) + "|" + period + "|");
  }
}

TEST_P(CommitmentState, TheUnitsStatementLeavesACommitmentNoLongerLive) {
  commitment("K1", {{"", "K1"}});
  ASSERT_EQ(zunel::WDUM.sql("UPDATE FCT SET ESTADO = 'A'"), 0);
  // Matching no row is not an error: send still returns 0, and only the change count tells that
  // nothing was updated.
  ASSERT_EQ(core::send(zunel::WDUM, CommitmentStateStatement("K1")), 0);
  EXPECT_EQ(data::connection().changes(), 0);
  EXPECT_EQ(stateOf("K1"), "P|202312|CP000123");
}

// Prepared once per connection: the same text for any commitment and period.
TEST(CommitmentStateStatementText, IsTheSameForEveryCommitmentAndPeriod) {
  // This test has no fixture to reset the globals, so it saves them and puts them back at the end;
  // the checks are EXPECTs so that the restore is reached even when one fails.
  const std::string year = GLO::ANO.clip();
  const std::string month = GLO::MES.clip();
  GLO::ANO = "2024";
  GLO::MES = "05";
  const core::SqlStatement first = CommitmentStateStatement("K1");
  GLO::ANO = "2035";
  GLO::MES = "12";
  const core::SqlStatement other = CommitmentStateStatement("OTRO-COMPROMISO");
  // Key, year and month all differ between the two statements, so any of them written into the
  // text would make the texts unequal.
  EXPECT_EQ(other.boundText(), first.boundText());
  EXPECT_NE(other.values(), first.values());
  GLO::ANO = year;
  GLO::MES = month;
}

// The TEST_P cases need this instantiation to run; the plain TEST above does not depend on it.
KERV_DB_TEST_SUITE(CommitmentState);

}  // namespace
}  // namespace kerv::posting
