// The posting state a commitment takes from its items inside its voucher's unit: one guarded
// UPDATE that counts the items as they stand, with the cases of postingStateOf, and sets the
// period only when every item other than a retention is posted.
#include "posting/commitment_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "platform/data/database.h"
#include "platform/types/text.h"
#include "posting/commitment_posting.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::commitments {
namespace {

// An item as stored: its N_NOTA ("" own, "R" retention, else a note's number) and its MCPCNS.
struct StoredItem {
  const char* note;
  const char* key = "";
};

struct StateCase {
  const char* name;
  std::vector<StoredItem> items;
  std::string_view state;
};

class CommitmentState : public PostingTest {
 protected:
  // F1 alone, with the items, posted in an earlier period and asking to reuse a voucher.
  void addItems(const std::vector<StoredItem>& items) {
    for (const char* table : {"FCT", "FCTI", "MCP", "MCH", "SAC"}) {
      ASSERT_EQ(WDUM.sql(std::string("DELETE FROM ") + table), 0);
    }
    std::vector<Item> own;
    for (const StoredItem& item : items) own.push_back({"SERVICIOS", 100, item.note});
    addCommitment("F1", "FV-1", own);
    ASSERT_EQ(WDUM.sql("UPDATE FCT SET ANOCNT = '2030', MESCNT = '12', COMPROBANTE = 'CP', "
                       "DOCUMENTO = '000009'"),
              0);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (*items[i].key == '\0') continue;
      ASSERT_EQ(WDUM.sql(std::string("UPDATE FCTI SET MCPCNS = '") + items[i].key +
                         "' WHERE N_CUOTA = " + std::to_string(i + 1)),
                0);
    }
  }

  // F1 has the state, the period of the run only when completely posted, no voucher to reuse.
  void expectState(std::string_view state) {
    FCT.CNSFCT = "F1";
    ASSERT_EQ(FCT.get(FCT.FCTLLAVE0), 0);
    EXPECT_EQ(FCT.EST_CONTAB.clip(), state);
    const bool complete = state == posting::kCompletelyPosted;
    EXPECT_EQ(FCT.ANOCNT.clip(), complete ? "2031" : "2030");
    EXPECT_EQ(FCT.MESCNT.clip(), complete ? "03" : "12");
    EXPECT_TRUE(FCT.COMPROBANTE.blank());
    EXPECT_TRUE(FCT.DOCUMENTO.blank());
  }
};

TEST_P(CommitmentState, TheStatementGivesTheStateOfTheItemsOtherThanRetentions) {
  const std::vector<StateCase> cases = {
      {"no items", {}, posting::kCompletelyPosted},
      {"only a retention", {{"R"}}, posting::kCompletelyPosted},
      {"none posted", {{""}, {"7"}}, posting::kNotPosted},
      {"some posted", {{"", "V1"}, {""}}, posting::kPartlyPosted},
      {"all posted", {{"", "V1"}, {"7", "V2"}}, posting::kCompletelyPosted},
      {"only the retention posted", {{""}, {"R", "V1"}}, posting::kNotPosted},
      {"all but the retention posted", {{"", "V1"}, {"R"}}, posting::kCompletelyPosted},
      {"a key of blanks only", {{"", "V1"}, {"", "   "}}, posting::kPartlyPosted},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t counted = 0;
    std::int64_t posted = 0;
    for (const StoredItem& item : c.items) {
      if (std::string_view(item.note) == "R") continue;
      ++counted;
      if (!clip(item.key).empty()) ++posted;
    }
    EXPECT_EQ(posting::postingStateOf(counted, posted), c.state);

    addItems(c.items);
    ASSERT_EQ(core::send(WDUM, posting::CommitmentStateStatement("F1")), 0);
    EXPECT_EQ(data::connection().changes(), 1);
    expectState(c.state);
  }
}

TEST_P(CommitmentState, ACommitmentNoLongerLiveIsNotChanged) {
  addItems({{"", "V1"}});
  ASSERT_EQ(WDUM.sql("UPDATE FCT SET ESTADO = 'A'"), 0);
  ASSERT_EQ(core::send(WDUM, posting::CommitmentStateStatement("F1")), 0);
  EXPECT_EQ(data::connection().changes(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCT WHERE EST_CONTAB = '' AND ANOCNT = '2030' AND "
                  "COMPROBANTE = 'CP' AND DOCUMENTO = '000009'"),
            1);
}

// After a run that posts the own items: the note items and retentions as stored before the
// voucher's unit (a note item another run posts meanwhile counts as posted).
TEST_P(CommitmentState, ARunLeavesTheStateOfTheItemsAsTheyStandInItsUnit) {
  struct RunCase {
    const char* name;
    std::vector<StoredItem> items;
    const char* meanwhile;
    std::string_view state;
  };
  const std::vector<RunCase> cases = {
      {"own items only", {{""}, {""}}, "", posting::kCompletelyPosted},
      {"a note item not posted", {{""}, {"7"}}, "", posting::kPartlyPosted},
      {"a note item posted", {{""}, {"7", "N7"}}, "", posting::kCompletelyPosted},
      {"a note item of blanks only", {{""}, {"7", "  "}}, "", posting::kPartlyPosted},
      {"a retention not posted", {{""}, {"R"}}, "", posting::kCompletelyPosted},
      {"a retention posted", {{""}, {"R", "X"}}, "", posting::kCompletelyPosted},
      {"a note item posted meanwhile",
       {{""}, {"7"}},
       "UPDATE FCTI SET MCPCNS = 'N7' WHERE N_CUOTA = 2",
       posting::kCompletelyPosted},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    addItems(c.items);
    // No voucher to reuse: the run numbers a new one.
    ASSERT_EQ(WDUM.sql("UPDATE FCT SET COMPROBANTE = '', DOCUMENTO = ''"), 0);
    posting::CommitmentRun run(posting::CommitmentRunSettings{});
    run.BuildCommitmentLines({"F1"});
    if (*c.meanwhile != '\0') {
      ASSERT_EQ(WDUM.sql(c.meanwhile), 0);
    }
    EXPECT_EQ(posting::PostCommitmentRun(run).vouchersCommitted, 1);
    const long own = std::count_if(c.items.begin(), c.items.end(),
                                   [](const StoredItem& item) { return *item.note == '\0'; });
    EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE N_NOTA = '' AND MCPCNS = 'F1'"), own);
    expectState(c.state);
  }
}

TEST(CommitmentStateText, IsTheSameForEveryCommitmentAndPeriod) {
  const std::string year = GLO::ANO.clip();
  const std::string month = GLO::MES.clip();
  GLO::ANO = "2031";
  GLO::MES = "03";
  const core::SqlStatement first = posting::CommitmentStateStatement("F1");
  GLO::ANO = "2035";
  GLO::MES = "12";
  const core::SqlStatement other = posting::CommitmentStateStatement("OTRO-COMPROMISO");
  EXPECT_EQ(other.boundText(), first.boundText());
  EXPECT_NE(other.values(), first.values());
  GLO::ANO = year;
  GLO::MES = month;
}

KERV_DB_TEST_SUITE(CommitmentState);

}  // namespace
}  // namespace kerv::test::commitments
