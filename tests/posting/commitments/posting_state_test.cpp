// The posting state a run leaves on a commitment: that of its items as they stand inside the
// voucher's unit, its period only when every item other than a retention is posted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zunel/globals.h"
#include "posting/commitment_posting.h"
#include "posting/commitment_state.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::commitments {
namespace {

// An item as stored: its N_NOTA ("" own, "R" retention, else a note's number) and its MCPCNS.
struct StoredItem {
  const char* note;
  const char* key = "";
};

class CommitmentPostingState : public PostingTest {
 protected:
  // F1 alone, with the items, posted in an earlier period.
  void addItems(const std::vector<StoredItem>& items) {
    for (const char* table : {"FCT", "FCTI", "MCP", "MCH", "SAC"}) {
      ASSERT_EQ(WDUM.sql(std::string("DELETE FROM ") + table), 0);
    }
    std::vector<Item> own;
    for (const StoredItem& item : items) own.push_back({"SERVICIOS", 100, item.note});
    addCommitment("F1", "FV-1", own);
    ASSERT_EQ(WDUM.sql("UPDATE FCT SET ANOCNT = '2030', MESCNT = '12'"), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (*items[i].key == '\0') continue;
      ASSERT_EQ(WDUM.sql(std::string("UPDATE FCTI SET MCPCNS = '") + items[i].key +
                         "' WHERE N_CUOTA = " + std::to_string(i + 1)),
                0);
    }
  }

  // F1 has the state, and the period of the run only when completely posted.
  void expectState(std::string_view state) {
    FCT.CNSFCT = "F1";
    ASSERT_EQ(FCT.get(FCT.FCTLLAVE0), 0);
    EXPECT_EQ(FCT.EST_CONTAB.clip(), state);
    const bool complete = state == posting::kCompletelyPosted;
    EXPECT_EQ(FCT.ANOCNT.clip(), complete ? "2031" : "2030");
    EXPECT_EQ(FCT.MESCNT.clip(), complete ? "03" : "12");
  }
};

// After a run that posts the own items: the note items and retentions as stored before the
// voucher's unit (a note item another run posts meanwhile counts as posted).
TEST_P(CommitmentPostingState, ARunLeavesTheStateOfTheItemsAsTheyStandInItsUnit) {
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

KERV_DB_TEST_SUITE(CommitmentPostingState);

}  // namespace
}  // namespace kerv::test::commitments
